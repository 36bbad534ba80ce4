// Compositing against pixman, onto 32-bit RGB, which is the destination that pixman is fastest on.

#include <algorithm>
#include <random>

#include "bench/support/measure.h"
#include "tests/pixels/pixman_image.h"

namespace {

using enum KW_BitmapFormatCode;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRounds = 15;
constexpr int kTolerance = 2;

std::unique_ptr<CKW_DIBitmap> Noise(KW_BitmapFormatCode format, unsigned seed) {
  auto bitmap = CKW_DIBitmap::New(kWidth, kHeight, format);
  std::generate_n(bitmap->GetPixelBuffer(), bitmap->GetPitch() * kHeight,
                  [random = std::minstd_rand(seed)]() mutable { return random() >> 8; });
  return bitmap;
}

// Times ours(bitmap) and peer(pixman image) on equal backdrops, once they are seen to agree.
template <class Ours, class Peer>
void Race(const char* name, Ours ours, Peer peer) {
  const auto our_dest = Noise(kRgb32, 1);
  const auto peer_dest = our_dest->Clone();
  const PixmanImage peer_view = ViewInPixman(*peer_dest, PIXMAN_x8r8g8b8);
  const auto run_ours = [&] { bench::Require(ours(*our_dest), name); };
  const auto run_peer = [&] { peer(peer_view); };
  run_ours();
  run_peer();
  bench::Require(LargestColorDifference(*our_dest, *peer_dest) <= kTolerance, name);
  bench::Compare(name, run_ours, run_peer, kRounds);
}

void RaceImage(const char* name, KW_BlendType blend_type, pixman_op_t op) {
  const auto source = Noise(kArgb32, 2);
  const auto premultiplied = Premultiplied(*source);
  const PixmanImage peer_source = ViewInPixman(*premultiplied, PIXMAN_a8r8g8b8);
  Race(
      name,
      [&](CKW_DIBitmap& dest) {
        return dest.CompositeSource(0, 0, kWidth, kHeight, *source, 0, 0, blend_type);
      },
      [&](const PixmanImage& dest) { PixmanComposite(op, peer_source, nullptr, dest); });
}

void RaceMask() {
  const auto mask = Noise(kMask8, 3);
  const PixmanImage peer_mask = ViewInPixman(*mask, PIXMAN_a8);
  const pixman_color_t color{.red = 0x2020, .green = 0x6060, .blue = 0xC0C0, .alpha = 0xFFFF};
  const PixmanImage peer_color(pixman_image_create_solid_fill(&color), pixman_image_unref);
  Race(
      "composite-mask",
      [&](CKW_DIBitmap& dest) {
        return dest.CompositeColorMask(0, 0, kWidth, kHeight, *mask, 0xFF2060C0, 0, 0);
      },
      [&](const PixmanImage& dest) {
        PixmanComposite(PIXMAN_OP_OVER, peer_color, peer_mask.get(), dest);
      });
}

}  // namespace

int main() {
  RaceImage("composite-over", KW_BlendType::kNormal, PIXMAN_OP_OVER);
  RaceMask();
  RaceImage("composite-multiply", KW_BlendType::kMultiply, PIXMAN_OP_MULTIPLY);
}
