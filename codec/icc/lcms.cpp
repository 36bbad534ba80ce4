/*
 * Wraps Little CMS: contexts that allocate through the core memory manager, profiles opened from
 * memory, and transforms packed as KW_IccTransform. WrapTransform reads the channel counts and
 * pixel sizes from the transform's own formats, and HandleOf gets the library handle back out.
 */
#include "codec/icc/lcms.h"

#include <lcms2_plugin.h>

#include <utility>

#include "core/memory.h"

namespace codec::lcms {
namespace {

// The library relies on its allocator to refuse the absurd sizes that a damaged profile can name.
constexpr cmsUInt32Number kMaxBlockSize = 512u << 20;

void* Allocate(cmsContext, cmsUInt32Number size) {
  return size > kMaxBlockSize ? nullptr : KW_AllocBytes(size, 0);
}

void* Reallocate(cmsContext, void* block, cmsUInt32Number size) {
  return size > kMaxBlockSize ? nullptr : KW_ReallocBytes(block, size, 0);
}

void Free(cmsContext, void* block) { KW_Free(block, 0); }

// Members are destroyed in reverse order, so the transform goes before the context it lives in.
// `context` stays null when WrapTransform was given none.
struct LibraryTransform final : KW_IccTransform {
  Context context;
  Transform transform;
};

int32_t PixelSize(cmsUInt32Number format) {
  // lcms marks doubles with a byte count of 0, hence the fixed size: three Lab channels make 24
  // bytes.
  return T_CHANNELS(format) * (T_FLOAT(format) ? sizeof(double) : T_BYTES(format));
}

}  // namespace

Context NewContext() {
  cmsPluginMemHandler memory{};
  memory.base.Magic = cmsPluginMagicNumber;
  memory.base.ExpectedVersion = LCMS_VERSION;
  memory.base.Type = cmsPluginMemHandlerSig;
  memory.MallocPtr = Allocate;
  memory.ReallocPtr = Reallocate;
  memory.FreePtr = Free;
  return Context(cmsCreateContext(&memory, nullptr));
}

Profile OpenProfile(const Context& context, std::span<const uint8_t> data) {
  // The size limit also keeps the cast to 32 bits exact.
  if (!context || data.empty() || data.size() > kMaxBlockSize) return nullptr;
  return Profile(cmsOpenProfileFromMemTHR(context.get(), data.data(),
                                          static_cast<cmsUInt32Number>(data.size())));
}

KW_OwnedIccTransform WrapTransform(Transform transform, Context* context) {
  if (!transform) return nullptr;
  auto wrapper = std::make_unique<LibraryTransform>();
  if (!wrapper) return nullptr;
  const cmsUInt32Number source_format = cmsGetTransformInputFormat(transform.get());
  const cmsUInt32Number dest_format = cmsGetTransformOutputFormat(transform.get());
  wrapper->source_components = T_CHANNELS(source_format);
  wrapper->dest_components = T_CHANNELS(dest_format);
  wrapper->source_pixel_size = PixelSize(source_format);
  wrapper->dest_pixel_size = PixelSize(dest_format);
  wrapper->transform = std::move(transform);
  // Taken last, so that the failures above leave the context with the caller.
  if (context) wrapper->context = std::move(*context);
  return wrapper;
}

cmsHTRANSFORM HandleOf(const KW_IccTransform& transform) {
  // The cast is unchecked, so it holds only for transforms that WrapTransform made.
  return static_cast<const LibraryTransform&>(transform).transform.get();
}

}  // namespace codec::lcms
