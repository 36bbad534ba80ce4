/*
 * Adapts a host's JPEG backend to the scanline decoder and progressive context that the module
 * hands out. Each adapter borrows the backend by reference and holds one opaque handle made by it,
 * which it passes back with later calls and gives up in its destructor. The factory functions
 * return an adapter only once its handle exists, so the forwarding methods do without null checks.
 */
#include "codec/jpeg/jpeg_backend.h"

#include "codec/jpeg/jpeg_progressive.h"
#include "codec/row_size.h"

namespace {

class BackendDecoder final : public CCodec_ScanlineDecoder {
 public:
  explicit BackendDecoder(IKW_JpegBackend& backend) : backend_(backend) {}
  ~BackendDecoder() override {
    // The handle is still null if Create failed, and then there is nothing to give back.
    if (decoder_) backend_.DestroyDecoder(decoder_);
  }

  bool Create(std::span<const uint8_t> source, int32_t width, int32_t height, int32_t components,
              bool color_transform) {
    constexpr int32_t kBits = 8;
    // The layout comes from the caller's numbers, not from the backend. A row size that can't be
    // computed or a negative height fails before the backend is asked for anything.
    const std::optional<int32_t> pitch = codec::RowBytes({width, components, kBits});
    if (!pitch || height < 0) return false;
    set_layout({width, height, components, kBits, *pitch});
    decoder_ = backend_.CreateDecoder(source, width, height, components, color_transform);
    return decoder_ != nullptr;
  }

  int32_t GetSourceBytesUsed() const override { return backend_.GetSourceBytesUsed(decoder_); }

 private:
  bool Restart() override { return backend_.Restart(decoder_); }
  const uint8_t* DecodeNextRow() override { return backend_.DecodeNextRow(decoder_); }
  void ApplyOutputSize(int32_t width, int32_t height) override {
    backend_.SetOutputSize(decoder_, width, height);
  }

  // Not owned: the backend has to outlive this object, whose destructor still calls it.
  IKW_JpegBackend& backend_;
  void* decoder_ = nullptr;
};

class BackendContext final : public KW_JpegProgressiveContext {
 public:
  explicit BackendContext(IKW_JpegBackend& backend)
      : backend_(backend), context_(backend.StartProgressive()) {}
  ~BackendContext() override {
    if (context_) backend_.FinishProgressive(context_);
  }

  bool is_started() const { return context_ != nullptr; }

  void Input(std::span<const uint8_t> data) override { backend_.InputProgressive(context_, data); }
  KW_JpegHeaderStatus ParseHeader(KW_JpegImageInfo& info, CKW_DIBAttribute* attribute) override {
    return backend_.ParseHeader(context_, info, attribute);
  }
  bool BeginRows(int32_t down_scale) override { return backend_.BeginRows(context_, down_scale); }
  bool ReadNextRow(std::span<uint8_t> row) override { return backend_.ReadNextRow(context_, row); }
  std::span<const uint8_t> GetRemainingInput() override {
    return backend_.GetRemainingInput(context_);
  }

 private:
  IKW_JpegBackend& backend_;
  void* const context_;
};

}  // namespace

std::unique_ptr<ICodec_ScanlineDecoder> NewBackendJpegDecoder(IKW_JpegBackend& backend,
                                                              std::span<const uint8_t> source,
                                                              int32_t width, int32_t height,
                                                              int32_t components,
                                                              bool color_transform) {
  auto decoder = std::make_unique<BackendDecoder>(backend);
  if (!decoder || !decoder->Create(source, width, height, components, color_transform))
    return nullptr;
  return decoder;
}

ICodec_JpegModule::Context NewBackendJpegContext(IKW_JpegBackend& backend) {
  auto context = std::make_unique<BackendContext>(backend);
  // Releasing passes ownership to the returned Context. Without a handle the result is an empty
  // Context, and the local pointer deletes the adapter, whose destructor then skips
  // FinishProgressive.
  return ICodec_JpegModule::Context(context && context->is_started() ? context.release() : nullptr);
}
