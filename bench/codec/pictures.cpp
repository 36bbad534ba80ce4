/*
 * Draws the pictures from fixed random seeds, so every run of the benchmark works on the same
 * pixels. ScannedPage sets the shapes of DrawLetter on a white page, Photograph adds noise to sine
 * waves, and Quantized dithers a photograph down to one byte a pixel.
 */
#include "bench/codec/pictures.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "graphics/bitmap/pixel_format.h"

namespace bench {
namespace {

constexpr int kLetterWidth = 22;
constexpr int kLetterHeight = 30;

// A few curved strokes whose edges wander as those of a scan do.
void DrawLetter(Picture& page, int left, int top, std::mt19937& random) {
  for (int stroke = 0; stroke < 2; ++stroke) {
    const double phase = random() % 63 / 10.0, turn = random() % 20 / 100.0;
    for (int y = random() % 10; y < kLetterHeight; ++y) {
      // Between 1 and 15 pixels right of `left`. With at most 4 pixels of thickness a stroke ends
      // at 18, inside the letter's 22.
      const int start = left + static_cast<int>(8 + 7 * std::sin(phase + turn * y));
      const int thickness = 3 + (random() % 4 == 0);
      for (int x = start; x < start + thickness; ++x) SetBit(page.Row(top + y), x, false);
    }
  }
}

}  // namespace

Picture ScannedPage() {
  constexpr int kMargin = 220, kLineSpacing = 52;
  Picture page = {2480, 3508, 1};
  page.pixels.assign(page.pitch() * page.height, 0xFF);
  std::mt19937 random(1);
  for (int top = kMargin; top < page.height - kMargin; top += kLineSpacing) {
    for (int left = kMargin; left < page.width - kMargin; left += kLetterWidth) {
      if (random() % 6 != 0) DrawLetter(page, left, top, random);
    }
  }
  return page;
}

Picture Photograph() {
  Picture photo = {3000, 2000, 24};
  std::minstd_rand random(2);
  for (int y = 0; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) {
      const float shape = std::sin(x / 173.0f + 2 * std::sin(y / 211.0f));
      const int noise = random() % 7;
      for (int channel = 0; channel < 3; ++channel) {
        // The waves push the first and the last channel in opposite directions, and the 40 added
        // above 0.6 makes a hard edge. The sum can pass 255, as in 110 + 70 + 66 + 40 = 286, hence
        // the clamp.
        const float light = 110 + 70 * shape * (channel - 1) + y / 30.0f + (shape > 0.6f ? 40 : 0);
        photo.pixels.push_back(
            static_cast<uint8_t>(std::clamp<int>(light + noise + random() % 3, 0, 255)));
      }
    }
  }
  return photo;
}

Picture Quantized(const Picture& photograph) {
  Picture indexed = {photograph.width, photograph.height, 8};
  std::minstd_rand random(3);
  for (auto pixel = photograph.pixels.begin(); pixel != photograph.pixels.end(); pixel += 3) {
    const auto dithered = [&](int value, int levels) {
      // Rounds up or down at random, in proportion to the remainder: 128 with 6 levels gives 640
      // plus 0 to 255, which is 2 or 3 about equally often. 255 gives at most 5, so the largest
      // index is 5 * 42 + 6 * 6 + 5 = 251 and fits a byte.
      return (value * (levels - 1) + random() % 256) / 256;
    };
    indexed.pixels.push_back(static_cast<uint8_t>(
        dithered(pixel[0], 6) * 42 + dithered(pixel[1], 7) * 6 + dithered(pixel[2], 6)));
  }
  return indexed;
}

}  // namespace bench
