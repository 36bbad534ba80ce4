/*
 * Passes the decoder's memory requests to the core memory manager, refusing products that do not
 * fit 32 bits.
 */
#include "codec/jbig2/jbig2_allocator.h"

#include "core/memory.h"

namespace {

// The strict comparison also refuses the largest count that would fit: for unit 4, counts pass up
// to 1073741822.
bool ProductFits(uint32_t count, uint32_t unit) { return unit == 0 || count < UINT32_MAX / unit; }

}  // namespace

void* CPDF_Jbig2Interface::Alloc(uint32_t size) { return KW_Alloc(size, 1); }

void* CPDF_Jbig2Interface::AllocArray(uint32_t count, uint32_t unit) {
  return ProductFits(count, unit) ? Alloc(count * unit) : nullptr;
}

void* CPDF_Jbig2Interface::AllocArray3(uint32_t a, uint32_t b, uint32_t c) {
  return ProductFits(b, c) ? AllocArray(a, b * c) : nullptr;
}

void* CPDF_Jbig2Interface::Realloc(void* block, uint32_t size) {
  return KW_Realloc(block, size, 1);
}

void CPDF_Jbig2Interface::Free(void* block) { KW_Free(block); }
