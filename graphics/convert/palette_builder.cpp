/*
 * Chooses up to 256 colours for an image by counting its pixels under keys with four bits per
 * channel. The most frequent keys become palette entries, and the other keys that occur are mapped
 * to the nearest entry. Build must succeed before indexes are looked up, and only for pixels of
 * the same image, since keys that were not seen get no index.
 */
#include "graphics/convert/palette_builder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Each four-bit digit becomes the high half of a channel: key 0xABC gives red 0xA0, green 0xB0,
// blue 0xC0.
constexpr KW_ArgbColor ColorOfKey(int key) {
  return MakeArgb(255, key >> 4 & 0xF0, key & 0xF0, key << 4 & 0xF0);
}

int SquaredDistance(KW_ArgbColor a, KW_ArgbColor b) {
  const int red = RedOf(a) - RedOf(b);
  const int green = GreenOf(a) - GreenOf(b);
  const int blue = BlueOf(a) - BlueOf(b);
  return red * red + green * green + blue * blue;
}

}  // namespace

bool CKW_PaletteBuilder::Build(const CKW_DIBSource& source) {
  std::array<uint32_t, kKeyCount> counts{};
  const int step = BytesPerPixel(source.GetFormat());
  for (int32_t y = 0; y < source.GetHeight(); ++y) {
    const uint8_t* row = source.GetRowData(y);
    if (!row) return false;
    for (int32_t x = 0; x < source.GetWidth(); ++x) ++counts[KW_ColorKey12(row + x * step)];
  }

  std::array<uint16_t, kKeyCount> keys;
  std::iota(keys.begin(), keys.end(), uint16_t{0});
  // The key breaks ties, so that the palette does not depend on the sorting algorithm.
  std::ranges::sort(keys, std::greater(), [&](int key) { return std::pair(counts[key], key); });

  palette_.fill(kOpaqueBlack);
  // Keys are in falling order of count, so the first zero ends the used ones.
  for (int rank = 0; rank < kKeyCount && counts[keys[rank]] != 0; ++rank) {
    const int key = keys[rank];
    if (rank < kPaletteSize) {
      palette_[rank] = ColorOfKey(key);
      index_of_key_[key] = static_cast<uint8_t>(rank);
    } else {
      // Ranks 0 to 255 have been placed by now, so the search sees the finished palette.
      index_of_key_[key] = NearestEntry(ColorOfKey(key));
    }
  }
  return true;
}

uint8_t CKW_PaletteBuilder::NearestEntry(KW_ArgbColor color) const {
  const auto nearest = std::ranges::min_element(
      palette_, {}, [color](KW_ArgbColor entry) { return SquaredDistance(entry, color); });
  return static_cast<uint8_t>(nearest - palette_.begin());
}
