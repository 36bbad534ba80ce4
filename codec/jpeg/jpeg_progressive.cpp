/*
 * Implements a streaming decode on top of Decompressor, which holds all of its state. A caller
 * supplies input, parses the header, begins the rows and then reads them one by one; a step that
 * lacks data is repeated after more input.
 */
#include "codec/jpeg/jpeg_progressive.h"

#include "codec/jpeg/jpeg_decompressor.h"
#include "codec/jpeg/jpeg_segments.h"

namespace {

class LibraryContext final : public KW_JpegProgressiveContext {
 public:
  bool Open() { return decompressor_.Open(); }

  void Input(std::span<const uint8_t> data) override { decompressor_.SetInput(data); }

  KW_JpegHeaderStatus ParseHeader(KW_JpegImageInfo& info, CKW_DIBAttribute* attribute) override {
    // The library drops application segments it was not asked to keep, so the request has to come
    // before the header is read.
    if (attribute) KeepAttributeSegments(decompressor_);
    const KW_JpegHeaderStatus status = decompressor_.ReadHeader();
    if (status != KW_JpegHeaderStatus::kDone) return status;
    // `info` is filled last and so stays untouched unless the header and the wanted attributes
    // were read.
    if (attribute && !ReadAttributes(decompressor_, *attribute)) return KW_JpegHeaderStatus::kError;
    info = decompressor_.GetImageInfo();
    return status;
  }

  bool BeginRows(int32_t down_scale) override { return decompressor_.StartRows(down_scale); }
  bool ReadNextRow(std::span<uint8_t> row) override { return decompressor_.ReadRow(row); }
  std::span<const uint8_t> GetRemainingInput() override { return decompressor_.remaining_input(); }

 private:
  codec::jpeg::Decompressor decompressor_;
};

}  // namespace

void DestroyHandle(KW_JpegProgressiveContext* context) { delete context; }

ICodec_JpegModule::Context NewJpegContext() {
  auto context = std::make_unique<LibraryContext>();
  // When opening fails, the unique_ptr still owns the context and deletes it, and the handle gets
  // null.
  return ICodec_JpegModule::Context(context && context->Open() ? context.release() : nullptr);
}
