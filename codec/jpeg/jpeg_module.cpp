/*
 * Sends JPEG work either to a backend set by the caller or, while none is set, to the functions
 * built on the JPEG library. Creating a decoder, reading image facts, encoding and starting a
 * stream each look at the backend pointer at the moment of the call. The streaming steps do not:
 * they go to the context's own virtual methods, so a stream stays with the implementation it was
 * started with, even when the backend changes halfway.
 */
#include "codec/jpeg/jpeg_module.h"

#include "codec/jpeg/jpeg_backend.h"
#include "codec/jpeg/jpeg_decoder.h"
#include "codec/jpeg/jpeg_encoder.h"
#include "codec/jpeg/jpeg_progressive.h"

namespace {

class CCodec_JpegModule final : public ICodec_JpegModule {
 public:
  // Just the pointer is kept, so the backend has to outlive its use here or be replaced by null
  // first.
  void SetBackend(IKW_JpegBackend* backend) override { backend_ = backend; }

  std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(std::span<const uint8_t> source,
                                                        int32_t width, int32_t height,
                                                        int32_t components,
                                                        bool color_transform) override {
    // Empty input ends here, before either path sees it.
    if (source.empty()) return nullptr;
    // The height goes to a backend alone; the library path works from the width and the component
    // count.
    if (!backend_) return NewJpegDecoder(source, width, components, color_transform);
    return NewBackendJpegDecoder(*backend_, source, width, height, components, color_transform);
  }

  std::optional<KW_JpegImageInfo> ReadImageInfo(std::span<const uint8_t> source,
                                                KW_Buffer<uint8_t>* icc_profile,
                                                CKW_DIBAttribute* attribute) override {
    return backend_ ? backend_->ReadImageInfo(source, icc_profile, attribute)
                    : ReadJpegImageInfo(source, icc_profile, attribute);
  }

  std::optional<KW_Buffer<uint8_t>> Encode(const CKW_DIBSource& source, int32_t quality,
                                           std::span<const uint8_t> icc_profile,
                                           const CKW_DIBAttribute* attribute) override {
    return backend_ ? backend_->Encode(source, quality, icc_profile, attribute)
                    : EncodeJpeg(source, quality, icc_profile, attribute);
  }

  Context StartProgressive() override {
    return backend_ ? NewBackendJpegContext(*backend_) : NewJpegContext();
  }
  // The handle is taken by value, so it is destroyed as the call ends; nothing else is done here.
  void FinishProgressive(Context) override {}
  void InputProgressive(KW_JpegProgressiveContext& context,
                        std::span<const uint8_t> data) override {
    context.Input(data);
  }
  KW_JpegHeaderStatus ParseHeader(KW_JpegProgressiveContext& context, KW_JpegImageInfo& info,
                                  CKW_DIBAttribute* attribute) override {
    return context.ParseHeader(info, attribute);
  }
  bool BeginRows(KW_JpegProgressiveContext& context, int32_t down_scale) override {
    return context.BeginRows(down_scale);
  }
  bool ReadNextRow(KW_JpegProgressiveContext& context, std::span<uint8_t> row) override {
    return context.ReadNextRow(row);
  }
  std::span<const uint8_t> GetRemainingInput(KW_JpegProgressiveContext& context) override {
    return context.GetRemainingInput();
  }

 private:
  IKW_JpegBackend* backend_ = nullptr;
};

}  // namespace

std::unique_ptr<ICodec_JpegModule> NewJpegModule() { return std::make_unique<CCodec_JpegModule>(); }
