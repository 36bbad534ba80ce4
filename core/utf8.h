#pragma once

#include <cstdint>
#include <span>

#include "core/text_buffer.h"
#include "core/wide_string.h"

// Turns UTF-8 into UTF-16 as it arrives. Broken sequences are dropped; overlong ones are accepted.
class CKW_Utf8Decoder {
 public:
  explicit CKW_Utf8Decoder(IKW_Allocator* allocator = nullptr) : output_(allocator) {}

  void Input(uint8_t byte);
  void Input(std::span<const uint8_t> bytes);
  // Drops values above U+10FFFF.
  void AppendCodePoint(uint32_t code_point);
  void DropPendingSequence() { pending_ = 0; }
  void Clear() {
    DropPendingSequence();
    output_.Clear();
  }

  CKW_WideStringView GetResult() const { return output_.GetWideString(); }
  // Whether text was lost for lack of memory since the last Clear.
  bool HasFailed() const { return output_.HasFailed(); }

 private:
  // Stores the units that `byte` completes, at most two, and returns the end of them.
  KW_WChar* Decode(uint8_t byte, KW_WChar* output);

  int32_t pending_ = 0;
  uint32_t code_point_ = 0;
  CKW_WideTextBuffer output_;
};

// Turns UTF-16 into UTF-8 as it arrives. An unpaired high surrogate is dropped; an unpaired low one
// is encoded like any other unit.
class CKW_Utf8Encoder {
 public:
  explicit CKW_Utf8Encoder(IKW_Allocator* allocator = nullptr) : output_(allocator) {}

  void Input(KW_WChar unit);
  void Input(CKW_WideStringView text);
  // Appends bytes that are already encoded, dropping a pending high surrogate.
  void AppendEncoded(CKW_ByteStringView bytes);

  CKW_ByteStringView GetResult() const { return output_.GetByteString(); }
  bool HasFailed() const { return output_.HasFailed(); }
  // Copies through the encoder's allocator; false, and an empty target, when any text was lost.
  bool CopyTo(CKW_AllocatorString& target) const;

 private:
  CKW_ByteTextBuffer output_;
  uint32_t high_surrogate_ = 0;
};

// A negative length takes the text up to its terminator. Empty when memory runs out.
CKW_ByteString KW_EncodeUtf8(const KW_WChar* text, int32_t length);
CKW_ByteString KW_EncodeUtf8(CKW_WideStringView text);
bool KW_EncodeUtf8ToAllocatorString(const KW_WChar* text, int32_t length,
                                    CKW_AllocatorString& output, IKW_Allocator* allocator);
CKW_WideString KW_DecodeUtf8(CKW_ByteStringView bytes);
