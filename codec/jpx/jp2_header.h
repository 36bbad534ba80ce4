#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// What OpenJPEG does not tell of a file's headers before, or even after, decoding (ITU-T T.800,
// annex I).
namespace codec::jpx {

// Whether the data starts with the JP2 signature box.
bool IsJp2(std::span<const uint8_t> data);

// Whether the codestream starts with its size and the data is long enough for the tiles that this
// announces. OpenJPEG allocates for every tile at once, so a few bytes could cost it gigabytes.
bool HasRoomForItsTiles(std::span<const uint8_t> data);

// How the samples of one CIELAB channel map to its values (ITU-T T.801, M.11.7.4.1).
struct LabScale {
  uint32_t range = 0;
  uint32_t offset = 0;
};

struct Jp2Header {
  // What must be done to the colour channels to make them gray, sRGB or CMYK.
  enum class Conversion { kNone, kFromYcc, kFromLab, kThroughProfile };

  int32_t colors = 0;
  Conversion conversion = Conversion::kNone;
  // Points into the file.
  std::span<const uint8_t> profile;
  // Nothing for the default scales.
  std::optional<std::array<LabScale, 3>> lab_scales;
  float aspect_ratio = 1;
};

// Boxes that are missing or damaged leave their defaults: as many colours as there are channels.
Jp2Header ReadJp2Header(std::span<const uint8_t> file, int32_t codestream_components);

}  // namespace codec::jpx
