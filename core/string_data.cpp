#include "core/string_data.h"

#include "core/memory.h"

namespace {

template <class Char>
KW_StringData* AllocStringData(int32_t length) {
  if (length <= 0) return nullptr;
  constexpr size_t kHeadUnits = sizeof(KW_StringData) / sizeof(Char);
  void* memory = KW_Alloc(kHeadUnits + static_cast<size_t>(length) + 1, sizeof(Char));
  if (!memory) return nullptr;
  auto* block = ::new (memory) KW_StringData{.references = 1, .length = length, .capacity = length};
  block->Characters<Char>()[length] = 0;
  return block;
}

}  // namespace

KW_StringData* KW_AllocByteStringData(int32_t length) { return AllocStringData<char>(length); }

KW_StringData* KW_AllocWideStringData(int32_t length) { return AllocStringData<KW_WChar>(length); }

void KW_ReleaseStringData(KW_StringData* block) {
  if (block && block->references > 1) {
    --block->references;
  } else {
    KW_Free(block);
  }
}
