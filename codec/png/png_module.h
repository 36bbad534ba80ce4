#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/handle.h"
#include "core/object.h"
#include "core/owned_memory.h"
#include "core/string_view.h"

struct CKW_DIBAttribute;
class CKW_DIBSource;
class IKW_FileRead;
class IKW_FileWrite;

enum class KW_PngColorType : int32_t {
  kGray = 0,
  kRgb = 2,
  kPalette = 3,
  kGrayAlpha = 4,
  kRgbAlpha = 6,
};

// Reads one PNG image: ask for transforms, call UpdateInfo, then read rows. A failure leaves its
// message in the module, which must outlive the decoder.
class ICodec_PngDecoder : public CKW_Object {
 public:
  enum class FillerPosition : int32_t { kBefore = 0, kAfter = 1 };

  virtual ~ICodec_PngDecoder() = default;

  // Writes GetRowBytes() bytes; a pass of an interlaced image writes only its own pixels. Reading
  // in order of pass and line decodes each row once, and going back starts again from the top.
  virtual bool ReadRow(int32_t pass, int32_t line, uint8_t* dest) = 0;
  // All the rows, without padding, in memory that the decoder owns; null on failure.
  virtual const uint8_t* ReadImage() = 0;

  // 7 for an interlaced image, else 1.
  virtual int32_t GetPassCount() = 0;
  // These describe the file, and after UpdateInfo the output.
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual int32_t CountComponents() const = 0;
  virtual int32_t GetBitDepth() const = 0;
  virtual int32_t GetRowBytes() const = 0;
  virtual KW_PngColorType GetColorType() const = 0;

  // 1.0 unless set. A file that names no gamma of its own is unchanged by 2.2.
  virtual void SetScreenGamma(double gamma) = 0;
  virtual void SetStrip16() = 0;
  virtual void SetStripAlpha() = 0;
  virtual void SetExpandGray() = 0;
  virtual void SetExpandPalette() = 0;
  virtual void SetGrayToRgb() = 0;
  virtual void SetBgr() = 0;
  virtual void SetSwapAlpha() = 0;
  virtual void SetSwapBytes() = 0;
  virtual void SetFiller(FillerPosition position, int32_t value) = 0;
  virtual void SetTrnsToAlpha() = 0;
  // Blue, green, red and gray, from the high byte down. Without this, an image that names a
  // background of its own is composited on that.
  virtual void SetBackground(uint32_t color) = 0;
  // Puts the requests into effect, for the rows read from now on.
  virtual bool UpdateInfo() = 0;
};

// Receives what the progressive decoder finds. Answering false ends the decoding.
class IKW_PngClient {
 public:
  struct Header {
    int32_t width;
    int32_t height;
    int32_t bits_per_component;  // Always 8.
    int32_t passes;
  };

  // `color_type` starts as the file's and `gamma` as 1.0; the client may change them to the type it
  // wants and its screen's gamma. Colour rows, those of kPalette too, come in B, G, R order.
  virtual bool ReadHeader(const Header& header, KW_PngColorType& color_type, double& gamma) = 0;
  // Names the memory into which the row is combined, or leaves null to pass the row over.
  virtual bool AskScanlineBuffer(int32_t line, uint8_t*& buffer) = 0;
  virtual void FillScanlineBuffer(int32_t pass, int32_t line) = 0;

 protected:
  ~IKW_PngClient() = default;
};

class KW_PngProgressiveContext;
void DestroyHandle(KW_PngProgressiveContext* context);

// Decodes and encodes PNG. Every failure leaves a message for GetLastError. An attribute record
// receives or supplies resolution, time and author.
class ICodec_PngModule : public CKW_Object {
 public:
  using Decoder = std::unique_ptr<ICodec_PngDecoder>;
  using Context = codec::Handle<KW_PngProgressiveContext>;

  virtual ~ICodec_PngModule() = default;

  // With `take_over` the stream is released with the decoder, or at once on failure. Otherwise it
  // must outlive the decoder, as `data` must.
  virtual Decoder CreateDecoderFromStream(IKW_FileRead* stream, bool take_over,
                                          CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual Decoder CreateDecoderFromMemory(std::span<const uint8_t> data,
                                          CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual Decoder CreateDecoderFromFileW(CKW_WideStringView path,
                                         CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual Decoder CreateDecoderFromFile(CKW_ByteStringView path,
                                        CKW_DIBAttribute* attribute = nullptr) = 0;

  // These take every format that has neither CMYK nor a separate alpha plane.
  virtual bool EncodeToStream(const CKW_DIBSource& source, IKW_FileWrite& stream, bool interlace,
                              bool release_stream, const CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual std::optional<KW_Buffer<uint8_t>> EncodeToMemory(
      const CKW_DIBSource& source, bool interlace, const CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual bool EncodeToFileW(const CKW_DIBSource& source, CKW_WideStringView path, bool interlace,
                             const CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual bool EncodeToFile(const CKW_DIBSource& source, CKW_ByteStringView path, bool interlace,
                            const CKW_DIBAttribute* attribute = nullptr) = 0;

  virtual const char* GetLastError() const = 0;

  // Decodes data that arrives in pieces. The client and the module must outlive the context.
  virtual Context StartProgressive(IKW_PngClient& client) = 0;
  virtual void FinishProgressive(Context context) = 0;
  // False once decoding has failed. `attribute` is filled only when the client's ReadHeader stops
  // the decoding, which is how to read a file's facts without its pixels.
  virtual bool InputProgressive(KW_PngProgressiveContext& context, std::span<const uint8_t> data,
                                CKW_DIBAttribute* attribute = nullptr) = 0;
};

std::unique_ptr<ICodec_PngModule> NewPngModule();
