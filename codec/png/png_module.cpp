/*
 * Turns memory, paths and streams alike into streams, and hands them to one decoder factory or one
 * encoder. Failures come back as null, false or an empty optional, with the reason in `error_`.
 * That text is passed by reference to the decoders and progressive contexts made here, so the
 * module should outlive them, and a later failure can replace the message of an earlier one.
 */
#include "codec/png/png_module.h"

#include "codec/png/png_decoder.h"
#include "codec/png/png_encoder.h"
#include "codec/png/png_progressive.h"
#include "core/file_stream.h"
#include "core/memory_stream.h"

using codec::png::kOutOfMemory;

namespace {

constexpr char kFileOpenFailed[] = "File Open Failed!";

class CCodec_PngModule final : public ICodec_PngModule {
 public:
  Decoder CreateDecoderFromStream(IKW_FileRead* stream, bool take_over,
                                  CKW_DIBAttribute* attribute) override {
    return NewPngDecoder(stream, take_over, attribute, error_);
  }
  Decoder CreateDecoderFromMemory(std::span<const uint8_t> data,
                                  CKW_DIBAttribute* attribute) override {
    // The decoder only reads the stream.
    auto* bytes = const_cast<uint8_t*>(data.data());
    // A size above the int32_t range is cut to 2147483647, so the decoder sees only that much of
    // the data.
    return CreateDecoder(NewMemoryStream(bytes, SaturatingCast<int32_t>(data.size()), false),
                         kOutOfMemory, attribute);
  }
  Decoder CreateDecoderFromFileW(CKW_WideStringView path, CKW_DIBAttribute* attribute) override {
    return CreateDecoder(OpenFileForReading(path), kFileOpenFailed, attribute);
  }
  Decoder CreateDecoderFromFile(CKW_ByteStringView path, CKW_DIBAttribute* attribute) override {
    return CreateDecoder(OpenFileForReading(path), kFileOpenFailed, attribute);
  }

  bool EncodeToStream(const CKW_DIBSource& source, IKW_FileWrite& stream, bool interlace,
                      bool release_stream, const CKW_DIBAttribute* attribute) override {
    // Lets go of the stream on return, after a failed encoding as well as a successful one.
    const KW_StreamPtr<IKW_FileWrite> owner(release_stream ? &stream : nullptr);
    return EncodePng(source, stream, interlace, attribute, error_);
  }
  std::optional<KW_Buffer<uint8_t>> EncodeToMemory(const CKW_DIBSource& source, bool interlace,
                                                   const CKW_DIBAttribute* attribute) override {
    // The result is adopted as one buffer, so the stream must keep its data in a single block.
    const KW_StreamPtr<IKW_MemoryStream> stream = NewMemoryStream(/*single_block=*/true);
    if (!Encode(source, stream.get(), kOutOfMemory, interlace, attribute)) return std::nullopt;
    auto encoded = KW_Buffer<uint8_t>::Adopt(stream->GetData(), stream->GetLength());
    // `encoded` already owns the block. Without this call the stream would free it as well when it
    // goes out of scope.
    stream->DetachData();
    return encoded;
  }
  bool EncodeToFileW(const CKW_DIBSource& source, CKW_WideStringView path, bool interlace,
                     const CKW_DIBAttribute* attribute) override {
    // The temporary stream lives to the end of the full expression, so it stays open while Encode
    // writes and is released before the caller gets the result.
    return Encode(source, OpenFileForWriting(path).get(), kFileOpenFailed, interlace, attribute);
  }
  bool EncodeToFile(const CKW_DIBSource& source, CKW_ByteStringView path, bool interlace,
                    const CKW_DIBAttribute* attribute) override {
    return Encode(source, OpenFileForWriting(path).get(), kFileOpenFailed, interlace, attribute);
  }

  const char* GetLastError() const override { return error_.c_str(); }

  Context StartProgressive(IKW_PngClient& client) override {
    Context context(new KW_PngProgressiveContext(client, error_));
    if (!context) error_.Set(kOutOfMemory);
    // A context that fails to start is freed here, and the caller gets null.
    if (!context || !context->Start()) return nullptr;
    return context;
  }
  // The context is passed by value, so it is freed when the parameter ends, with no work left for
  // the body.
  void FinishProgressive(Context) override {}
  bool InputProgressive(KW_PngProgressiveContext& context, std::span<const uint8_t> data,
                        CKW_DIBAttribute* attribute) override {
    return context.Input(data, attribute);
  }

 private:
  Decoder CreateDecoder(KW_StreamPtr<IKW_FileRead> stream, const char* message_without_stream,
                        CKW_DIBAttribute* attribute) {
    // A null stream is still passed on: NewPngDecoder returns null for it and keeps this message.
    // Otherwise the released stream belongs to the decoder, even if its creation fails.
    if (!stream) error_.Set(message_without_stream);
    return CreateDecoderFromStream(stream.release(), /*take_over=*/true, attribute);
  }

  bool Encode(const CKW_DIBSource& source, IKW_FileWrite* stream,
              const char* message_without_stream, bool interlace,
              const CKW_DIBAttribute* attribute) {
    // The callers pass the result of opening or allocating straight in, so null means that this
    // step failed, and the message names the reason.
    if (!stream) error_.Set(message_without_stream);
    return stream && EncodePng(source, *stream, interlace, attribute, error_);
  }

  codec::ErrorText error_;
};

}  // namespace

std::unique_ptr<ICodec_PngModule> NewPngModule() { return std::make_unique<CCodec_PngModule>(); }
