/*
 * Generates, combines and packs the reference pictures. Pixels hold 0 or 1. Drawing goes through
 * Get and Set, which read the outside as white and ignore writes there, so callers need not clip.
 */
#include "testbed/jbig2_encoder/picture.h"

#include <random>

namespace jbig2_encoder {

Picture Picture::Unpack(int width, int height, int pitch, const uint8_t* rows) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    // Pixel 10 is in byte 1 under mask 0x20; the pitch may exceed the packed width.
    for (int x = 0; x < width; ++x) picture.Set(x, y, rows[y * pitch + x / 8] & 0x80 >> x % 8);
  }
  return picture;
}

Picture Picture::Noise(int width, int height, uint32_t seed) {
  // The standard fixes this generator's sequence, so a seed gives the same picture everywhere.
  std::mt19937 random(seed);
  Picture picture(width, height);
  for (uint8_t& pixel : picture.pixels) pixel = random() % 2;
  return picture;
}

Picture Picture::Shapes(int width, int height, uint32_t seed) {
  Picture picture(width, height);
  // Parts that reach past the edge are clipped, and in small pictures a part may be empty.
  picture.Draw(Picture(width * 3 / 4, height / 3, true), width / 4 + 1, 2);
  picture.Draw(Picture(width / 5, height, true), 0, height / 2);
  picture.Draw(Noise(width, height / 6, seed), 0, height * 2 / 3, kXor);
  picture.Draw(Noise(width / 8, height / 4, seed + 1), 3, 0, kXor);
  return picture;
}

void Picture::Draw(const Picture& source, int left, int top, Operator op) {
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const bool old = Get(left + x, top + y);
      const bool pixel = source.Get(x, y);
      // Indexed by the operator, so the order must match the enum.
      const bool results[] = {old || pixel, old && pixel, old != pixel, old == pixel, pixel};
      Set(left + x, top + y, results[op]);
    }
  }
}

// Shifts the source by the negated corner; the area beyond it stays white.
Picture Picture::Cut(int left, int top, int cut_width, int cut_height) const {
  Picture part(cut_width, cut_height);
  part.Draw(*this, -left, -top);
  return part;
}

Picture Picture::Inverted() const {
  Picture inverted = *this;
  for (uint8_t& pixel : inverted.pixels) pixel ^= 1;
  return inverted;
}

Picture Picture::Speckled(uint32_t seed) const {
  std::mt19937 random(seed);
  Picture speckled = *this;
  for (uint8_t& pixel : speckled.pixels) pixel ^= random() % 40 == 0;
  return speckled;
}

Bytes Picture::Pack() const {
  Bytes rows(size_t{1} * pitch() * height);
  for (int y = 0; y < height; ++y) {
    // The padding bits at a row's end stay 0.
    for (int x = 0; x < width; ++x) rows[y * pitch() + x / 8] |= Get(x, y) << (7 - x % 8);
  }
  return rows;
}

std::string Picture::ToPbm() const {
  const Bytes rows = Pack();
  return "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
         std::string(rows.begin(), rows.end());
}

Picture SideBySide(const std::vector<Picture>& parts) {
  int width = 0;
  for (const Picture& part : parts) width += part.width;
  // The first part sets the height: taller ones are cut off and shorter ones leave white below. An
  // empty list throws here.
  Picture whole(width, parts.at(0).height);
  int x = 0;
  for (const Picture& part : parts) {
    whole.Draw(part, x, 0);
    x += part.width;
  }
  return whole;
}

}  // namespace jbig2_encoder
