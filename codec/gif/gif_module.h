#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/handle.h"
#include "codec/progressive_reader.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/owned_memory.h"

struct CKW_DIBAttribute;

// Palettes are R, G, B triples that the context owns; empty when the file has none.
struct KW_GifHeader {
  int32_t width = 0;
  int32_t height = 0;
  std::span<const uint8_t> global_palette;
  int32_t background_index = 0;
};

struct KW_GifFrameInfo {
  static constexpr int32_t kNoTransparency = -1;

  CKW_Rect rect;
  std::span<const uint8_t> local_palette;
  // In hundredths of a second.
  int32_t delay = 0;
  bool user_input = false;
  int32_t transparent_index = kNoTransparency;
  int32_t disposal_method = 0;
  bool interlaced = false;
};

// Supplies the stream and receives the rows. Compositing frames is the client's business.
class IKW_GifClient {
 public:
  // The stream position of the first byte that GetRemainingInput reports now.
  virtual uint32_t RecordPosition() = 0;
  // Memory for a frame's palette, which the context then owns; empty when there is none.
  virtual KW_Buffer<uint8_t> AskLocalPalette(int32_t frame, int32_t size) = 0;
  // A frame begins: the next input must start at `position`. False refuses.
  virtual bool InputRecordPosition(uint32_t position, const KW_GifFrameInfo& frame) = 0;
  // One row of palette indexes, counted from the top of the frame.
  virtual void ReadScanline(int32_t row, std::span<const uint8_t> indexes) = 0;

 protected:
  ~IKW_GifClient() = default;
};

class KW_GifContext;
void DestroyHandle(KW_GifContext* context);

// Reads GIF from data that arrives in pieces: ParseHeader, then ReadFrameCount, which scans to the
// end of the file, then DecodeFrame for any frames in any order.
class ICodec_GifModule : public CKW_Object {
 public:
  using Context = codec::Handle<KW_GifContext>;

  virtual ~ICodec_GifModule() = default;

  virtual const char* GetLastError() const = 0;
  // The client and the module must outlive the context.
  virtual Context StartProgressive(IKW_GifClient& client) = 0;
  virtual void FinishProgressive(Context context) = 0;
  virtual std::span<const uint8_t> GetRemainingInput(KW_GifContext& context) = 0;
  // Replaces the input. The data must stay valid until it is replaced in turn.
  virtual void InputProgressive(KW_GifContext& context, std::span<const uint8_t> data) = 0;

  virtual KW_DecodeStatus ParseHeader(KW_GifContext& context, KW_GifHeader& header) = 0;
  virtual KW_DecodeStatus ReadFrameCount(KW_GifContext& context, int32_t& count) = 0;
  // `attribute` receives the frame's place, the aspect ratio, and the author and time that the last
  // comment may hold. An index outside the file is an error without a message.
  virtual KW_DecodeStatus DecodeFrame(KW_GifContext& context, int32_t frame,
                                      CKW_DIBAttribute* attribute = nullptr) = 0;
};

std::unique_ptr<ICodec_GifModule> NewGifModule();
