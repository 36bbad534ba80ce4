#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "codec/object_map.h"
#include "core/byte_string.h"
#include "core/object.h"
#include "core/owned_memory.h"

// The numbers of the Exif and TIFF tags that the codecs exchange through CKW_DIBExif.
enum class KW_ExifTag : uint16_t {
  kImageDescription = 270,
  kMake = 271,
  kModel = 272,
  kXResolution = 282,     // A float.
  kYResolution = 283,     // A float.
  kResolutionUnit = 296,  // A uint16: 1 none, 2 inch, 3 centimetre.
};

// The Exif data of an image: the raw block that JPEG files carry, and single tags. The caller makes
// the record; one that can parse the raw block overrides GetTag.
class CKW_DIBExif : public CKW_Object {
 public:
  virtual ~CKW_DIBExif() = default;

  // The tag's value in the machine's byte order; empty when there is none.
  virtual std::span<const uint8_t> GetTag(KW_ExifTag tag) const;
  [[nodiscard]] bool SetTag(KW_ExifTag tag, std::span<const uint8_t> value);
  // Frees the raw block and every tag.
  void Clear();

  KW_Buffer<uint8_t> data;

 private:
  struct TagValue : CKW_Object {
    KW_Buffer<uint8_t> bytes;
  };
  codec::ObjectMap<void*, const void*, TagValue> tags_;
};

enum class KW_ResolutionUnit : int16_t {
  kNone = 0,
  kPerInch = 1,
  kPerCentimetre = 2,
  kPerMetre = 3,
};

// What an image file says besides its pixels. Each codec reads and writes the fields it has.
struct CKW_DIBAttribute {
  static constexpr int32_t kUnknownResolution = -1;
  static constexpr size_t kTimeSize = 20;

  // A terminated copy of the time, which a file may have filled to the last byte.
  std::array<char, kTimeSize + 1> GetTimeText() const;
  // Keeps as much of the text as fits with a terminator, and zeroes the rest.
  void SetTimeText(std::string_view text);

  int32_t x_resolution = kUnknownResolution;
  int32_t y_resolution = kUnknownResolution;
  // GIF: the header's pixel aspect ratio byte. JPEG 2000: the display aspect ratio.
  float aspect_ratio = 0;
  KW_ResolutionUnit resolution_unit = KW_ResolutionUnit::kNone;
  CKW_ByteString author;
  std::array<char, kTimeSize> time{};
  int32_t gif_left = 0;
  int32_t gif_top = 0;
  int32_t bmp_compression = 0;
  // The caller's; may be null.
  CKW_DIBExif* exif = nullptr;
};
