/*
 * Forwards the module's interface to KW_TiffContext, which does the reading and writing. A decoder
 * is opened without an output stream, an encoder with one stream in both roles. EncodeAll follows
 * the same path as a caller that creates an encoder and adds pages singly.
 */
#include "codec/tiff/tiff_module.h"

#include "codec/tiff/tiff_context.h"
#include "core/checked_math.h"

namespace {

class CCodec_TiffModule final : public ICodec_TiffModule {
 public:
  Context CreateDecoder(IKW_FileRead& stream) override {
    return KW_TiffContext::Open(stream, nullptr, 0);
  }
  int32_t GetFrameCount(KW_TiffContext& context) override { return context.CountFrames(); }
  std::optional<KW_TiffFrameInfo> ReadFrameInfo(KW_TiffContext& context, int32_t frame,
                                                CKW_DIBAttribute* attribute) override {
    return context.ReadFrameInfo(frame, attribute);
  }
  bool Decode(KW_TiffContext& context, CKW_DIBitmap& bitmap) override {
    return context.Decode(bitmap);
  }
  // The handle is taken by value, so the context is destroyed, and its file closed, as the
  // parameter goes away.
  void DestroyDecoder(Context) override {}

  bool EncodeAll(IKW_FileStream& stream, std::span<const CKW_DIBSource* const> pages,
                 std::span<const CKW_DIBAttribute* const> attributes) override {
    const Context context = CreateEncoder(stream, SaturatingCast<int32_t>(pages.size()));
    if (!context) return false;
    for (size_t i = 0; i < pages.size(); ++i) {
      // Pages beyond the end of `attributes` are written without one.
      const CKW_DIBAttribute* attribute = i < attributes.size() ? attributes[i] : nullptr;
      // A null page or a failure stops here. Returning releases the context, and pages already
      // written are not removed.
      if (!pages[i] || !context->EncodeFrame(*pages[i], attribute)) return false;
    }
    return true;
  }
  Context CreateEncoder(IKW_FileStream& stream, int32_t page_count) override {
    return KW_TiffContext::Open(stream, &stream, page_count);
  }
  bool EncodeFrame(KW_TiffContext& context, const CKW_DIBSource& page,
                   const CKW_DIBAttribute* attribute) override {
    return context.EncodeFrame(page, attribute);
  }
  void DestroyEncoder(Context) override {}
};

}  // namespace

std::unique_ptr<ICodec_TiffModule> NewTiffModule() { return std::make_unique<CCodec_TiffModule>(); }
