#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/handle.h"
#include "codec/progressive_reader.h"
#include "core/object.h"

struct CKW_DIBAttribute;

struct KW_BmpHeader {
  int32_t width = 0;
  int32_t height = 0;
  bool top_down = false;
  // Bytes a pixel in the rows: a palette index; B, G, R; or B, G, R and a byte that is not alpha.
  int32_t components = 0;
  // 0xXXRRGGBB words that the context owns. Rows may hold indexes beyond them.
  std::span<const uint32_t> palette;
};

// Supplies the stream and receives the rows.
class IKW_BmpClient {
 public:
  // The next input must start at this offset of the file. False refuses.
  virtual bool InputImagePosition(uint32_t position) = 0;
  // One row, counted from the top and padded to 32 bits. Run-length data may leave rows out.
  virtual void ReadScanline(int32_t row, std::span<const uint8_t> pixels) = 0;

 protected:
  ~IKW_BmpClient() = default;
};

class KW_BmpContext;
void DestroyHandle(KW_BmpContext* context);

// Reads Windows and OS/2 bitmap files from data that arrives in pieces: ParseHeader, then
// DecodeImage.
class ICodec_BmpModule : public CKW_Object {
 public:
  using Context = codec::Handle<KW_BmpContext>;

  virtual ~ICodec_BmpModule() = default;

  virtual const char* GetLastError() const = 0;
  // The client and the module must outlive the context.
  virtual Context StartProgressive(IKW_BmpClient& client) = 0;
  virtual void FinishProgressive(Context context) = 0;
  virtual std::span<const uint8_t> GetRemainingInput(KW_BmpContext& context) = 0;
  // Replaces the input. The data must stay valid until it is replaced in turn.
  virtual void InputProgressive(KW_BmpContext& context, std::span<const uint8_t> data) = 0;

  // `attribute` receives the resolution and the compression.
  virtual KW_DecodeStatus ParseHeader(KW_BmpContext& context, KW_BmpHeader& header,
                                      CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual KW_DecodeStatus DecodeImage(KW_BmpContext& context) = 0;
};

std::unique_ptr<ICodec_BmpModule> NewBmpModule();
