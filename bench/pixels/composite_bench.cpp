// Compositing against pixman. The plain names are noise onto 32-bit RGB, the destination that
// pixman is fastest on; "-24" is onto 24-bit RGB, and "-shapes" has the coverage of real drawings.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "bench/support/measure.h"
#include "graphics/convert/channel_plane.h"
#include "tests/pixels/pixman_image.h"

namespace {

using enum KW_BitmapFormatCode;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRounds = 15;
// Multiply truncates twice where pixman rounds three times, and the errors can add up.
constexpr int kTolerance = 3;

// Both formats must describe the same layout in memory, because the peer works through a view of a
// cloned bitmap.
struct Scene {
  const char* suffix;
  KW_BitmapFormatCode dest_format;
  pixman_format_code_t peer_format;
  bool has_shapes;
};

constexpr Scene kScenes[] = {
    {"", kRgb32, PIXMAN_x8r8g8b8, false},
    {"-24", kRgb24, PIXMAN_r8g8b8, false},
    {"-shapes", kRgb32, PIXMAN_x8r8g8b8, true},
};

std::unique_ptr<CKW_DIBitmap> Noise(KW_BitmapFormatCode format, unsigned seed) {
  auto bitmap = CKW_DIBitmap::New(kWidth, kHeight, format);
  // Fills the padding of the rows as well. A seed gives the same bytes each time, and the source
  // uses another seed than the backdrop.
  std::generate_n(bitmap->GetPixelBuffer(), bitmap->GetPitch() * kHeight,
                  [random = std::minstd_rand(seed)]() mutable { return random() >> 8; });
  return bitmap;
}

// Opaque blobs with soft edges on a transparent ground.
void DrawShapes(ChannelPlane<CKW_DIBitmap> alpha) {
  // The distance between pixels and the offset of the alpha within one let the same loop fill a
  // mask of one byte a pixel and the alpha of a 32-bit image, whose colours stay noise.
  const int step = BytesPerPixel(alpha.image.GetFormat());
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = alpha.image.GetWritableRow(y) + alpha.offset;
    for (int x = 0; x < kWidth; ++x) {
      const double wave = std::sin(x / 70.0) * std::sin(y / 50.0);
      // The steep factor saturates nearly everywhere: a wave above 0.032 is opaque and one below
      // -0.032 transparent, with a soft edge only between the two.
      row[x * step] = static_cast<uint8_t>(std::clamp(128 + 4000 * wave, 0.0, 255.0));
    }
  }
}

std::unique_ptr<CKW_DIBitmap> Source(KW_BitmapFormatCode format, const Scene& scene) {
  auto source = Noise(format, 2);
  if (scene.has_shapes) DrawShapes(AlphaPlaneOf(*source));
  return source;
}

// Times ours(bitmap) and peer(pixman image) on equal backdrops, once they are seen to agree.
template <class Ours, class Peer>
void Race(std::string name, const Scene& scene, Ours ours, Peer peer) {
  name += scene.suffix;
  const auto our_dest = Noise(scene.dest_format, 1);
  const auto peer_dest = our_dest->Clone();
  const PixmanImage peer_view = ViewInPixman(*peer_dest, scene.peer_format);
  const auto run_ours = [&] { bench::Require(ours(*our_dest), name.c_str()); };
  const auto run_peer = [&] { peer(peer_view); };
  // One pass on each side is compared before the timing starts. Later rounds draw onto the result
  // of the round before, where differences in rounding could pile up beyond the tolerance.
  run_ours();
  run_peer();
  bench::Require(LargestColorDifference(*our_dest, *peer_dest) <= kTolerance, name.c_str());
  bench::Compare(name.c_str(), run_ours, run_peer, kRounds);
}

void RaceImage(const char* name, const Scene& scene, KW_BlendType blend_type, pixman_op_t op) {
  const auto source = Source(kArgb32, scene);
  // Our compositing takes colours that are not multiplied by alpha, while pixman expects them to
  // be. The conversion is done here once, outside the times.
  const auto premultiplied = Premultiplied(*source);
  const PixmanImage peer_source = ViewInPixman(*premultiplied, PIXMAN_a8r8g8b8);
  Race(
      name, scene,
      [&](CKW_DIBitmap& dest) {
        return dest.CompositeSource(0, 0, kWidth, kHeight, *source, 0, 0, blend_type);
      },
      [&](const PixmanImage& dest) { PixmanComposite(op, peer_source, nullptr, dest); });
}

void RaceMask(const char* name, const Scene& scene) {
  const auto mask = Source(kMask8, scene);
  const PixmanImage peer_mask = ViewInPixman(*mask, PIXMAN_a8);
  // The same colour as 0xFF2060C0 below, with 16 bits a channel: repeating the byte, as in 0x20 to
  // 0x2020, multiplies by 257 and takes 0xFF to 0xFFFF. As it is opaque, premultiplying would not
  // change it.
  const pixman_color_t color{.red = 0x2020, .green = 0x6060, .blue = 0xC0C0, .alpha = 0xFFFF};
  const PixmanImage peer_color(pixman_image_create_solid_fill(&color), pixman_image_unref);
  Race(
      name, scene,
      [&](CKW_DIBitmap& dest) {
        return dest.CompositeColorMask(0, 0, kWidth, kHeight, *mask, 0xFF2060C0, 0, 0);
      },
      [&](const PixmanImage& dest) {
        PixmanComposite(PIXMAN_OP_OVER, peer_color, peer_mask.get(), dest);
      });
}

}  // namespace

int main() {
  for (const Scene& scene : kScenes) {
    // The blend type and the pixman operator must name the same operation, or Race stops at the
    // difference in colour.
    RaceImage("composite-over", scene, KW_BlendType::kNormal, PIXMAN_OP_OVER);
    RaceMask("composite-mask", scene);
    RaceImage("composite-multiply", scene, KW_BlendType::kMultiply, PIXMAN_OP_MULTIPLY);
  }
}
