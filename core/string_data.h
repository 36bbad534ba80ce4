#pragma once

#include <cstdint>

#include "core/wide_char.h"

// The head of the block behind a non-empty string; capacity + 1 characters follow it, and the one
// at `length` is 0.
struct KW_StringData {
  // Negative for a block that is copied instead of shared.
  int32_t references;
  int32_t length;
  int32_t capacity;

  template <class Char>
  Char* Characters() {
    return reinterpret_cast<Char*>(this + 1);
  }
};

// A terminated block of `length` unset characters with one reference. Null for a length of 0 or
// less and when memory runs out.
KW_StringData* KW_AllocByteStringData(int32_t length);
KW_StringData* KW_AllocWideStringData(int32_t length);

// Drops one reference and frees the block with the last; null is allowed.
void KW_ReleaseStringData(KW_StringData* block);
