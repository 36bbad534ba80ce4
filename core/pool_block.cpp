#include "core/pool_block.h"

#include "core/checked_math.h"

KW_PoolBlock* KW_AddPoolBlock(IKW_Allocator* allocator, KW_PoolBlock*& head, int32_t count,
                              int32_t unit_size) {
  const std::optional<size_t> size = CheckedProduct(count, unit_size);
  void* memory = size ? KW_AllocFrom(sizeof(KW_PoolBlock) + *size, allocator) : nullptr;
  if (!memory) return nullptr;
  head = ::new (memory) KW_PoolBlock{head};
  return head;
}

void KW_FreePoolBlocks(KW_PoolBlock* head, IKW_Allocator* allocator) {
  while (head) KW_FreeFrom(std::exchange(head, head->next), allocator);
}
