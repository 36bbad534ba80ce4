#pragma once

#include <cstdint>

#include "core/memory.h"

// One block of a chain that is freed as a whole; its units follow the link.
struct KW_PoolBlock {
  KW_PoolBlock* next;

  uint8_t* Units() { return reinterpret_cast<uint8_t*>(this + 1); }
};

// Links a block of `count` units in at the head of the chain; null when memory runs out.
KW_PoolBlock* KW_AddPoolBlock(IKW_Allocator* allocator, KW_PoolBlock*& head, int32_t count,
                              int32_t unit_size);
void KW_FreePoolBlocks(KW_PoolBlock* head, IKW_Allocator* allocator);
