#pragma once

#include <cstdint>

#include "core/object.h"
#include "core/owned_memory.h"

class IKW_PauseCheck;

// Hands out the rows of a compressed image. Reading forward is cheap; going back costs a decode
// from the top unless the row is cached.
class ICodec_ScanlineDecoder : public CKW_Object {
 public:
  virtual ~ICodec_ScanlineDecoder() = default;

  virtual int32_t GetSourceBytesUsed() const = 0;
  // Asks for an output size, which a decoder may answer with a down-scale, and turns on the cache.
  virtual void SetOutputSize(int32_t width, int32_t height) = 0;
  // The row, valid until the next call that decodes; null outside the image or on failure.
  virtual const uint8_t* GetRowData(int32_t line) = 0;
  // Decodes up to the row before `line`. True means that `pause` interrupted it: call again.
  virtual bool SeekRow(int32_t line, IKW_PauseCheck* pause) = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual int32_t CountComponents() const = 0;
  virtual int32_t GetBitsPerComponent() const = 0;
  virtual int32_t GetDecoderFlag() const = 0;
  virtual void FreeRowCache() = 0;
  // The bytes of each row, padding included.
  virtual int32_t GetPitch() const = 0;
};

// The row bookkeeping that the JPEG, fax and Flate decoders share.
class CCodec_ScanlineDecoder : public ICodec_ScanlineDecoder {
 public:
  int32_t GetSourceBytesUsed() const override { return -1; }
  void SetOutputSize(int32_t width, int32_t height) final;
  const uint8_t* GetRowData(int32_t line) final;
  bool SeekRow(int32_t line, IKW_PauseCheck* pause) final;
  int32_t GetWidth() const final { return layout_.width; }
  int32_t GetHeight() const final { return layout_.height; }
  int32_t CountComponents() const final { return layout_.components; }
  int32_t GetBitsPerComponent() const final { return layout_.bits_per_component; }
  int32_t GetDecoderFlag() const final { return 0; }
  void FreeRowCache() final { cache_ = {}; }
  int32_t GetPitch() const final { return layout_.pitch; }

 protected:
  // The shape of the rows handed out.
  struct Layout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    int32_t bits_per_component = 0;
    int32_t pitch = 0;
  };

  void set_layout(const Layout& layout) { layout_ = layout; }
  // Makes the next read start again from the first row.
  void RequireRestart();

  // Positions the decoder before the first row.
  virtual bool Restart() = 0;
  // The next `pitch` bytes of the image, or null.
  virtual const uint8_t* DecodeNextRow() = 0;
  // May choose a down-scale for the wanted size and set the layout to match.
  virtual void ApplyOutputSize(int32_t /*width*/, int32_t /*height*/) {}

 private:
  // The first `count` rows of an output of `width` by `height`. Absent when `rows` is empty.
  struct RowCache {
    KW_Buffer<uint8_t> rows;
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;
  };
  static constexpr int32_t kNotStarted = -1;

  bool IsInImage(int32_t line) const { return line >= 0 && line < layout_.height; }
  uint8_t* CachedRow(int32_t line);
  bool RestartIfPast(int32_t line);
  void DecodeRowCached();

  Layout layout_;
  int32_t next_row_ = kNotStarted;
  const uint8_t* last_row_ = nullptr;
  RowCache cache_;
};
