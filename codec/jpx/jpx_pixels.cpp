/*
 * Turns a decoded OpenJPEG image into rows of interleaved bytes. WritePixels first checks the
 * planes and then takes one of two paths: channels that need no conversion are copied straight to
 * their offsets, while others go through RowConverter, which makes a row of B, G, R pixels, and
 * Scatter, which places them. Both paths read samples through ChannelRow, which evens out sign,
 * precision and subsampling. WritePixels returns false only before the first row is written.
 */
#include "codec/jpx/jpx_pixels.h"

#include <algorithm>
#include <array>

#include "codec/icc/icc_transform.h"
#include "core/owned_memory.h"

namespace codec::jpx {
namespace {

using Conversion = Jp2Header::Conversion;

constexpr size_t kRgbChannels = 3;
constexpr uint32_t kMostBits = 31;

using Bgr = std::array<uint8_t, kRgbChannels>;

// ChannelRow relies on these tests: it divides by the spacing and by the largest sample value, and
// takes 1 from the plane's width and height.
bool IsUsable(const opj_image_comp_t& plane) {
  return plane.data && plane.w > 0 && plane.h > 0 && plane.dx > 0 && plane.dy > 0 &&
         plane.prec > 0 && plane.prec <= kMostBits;
}

// One row of a channel, made unsigned and stretched to the image's width.
class ChannelRow {
 public:
  // Members are initialised in the order they are declared, and bias_ needs full_, which needs
  // plane_. For signed 8-bit samples full_ is 255 and bias_ is 128, which maps -128 to 0 and 127
  // to 255.
  ChannelRow(const opj_image_t& image, size_t channel, int32_t y)
      : plane_(image.comps[channel]),
        left_(image.x0),
        full_((int64_t{1} << plane_.prec) - 1),
        bias_(plane_.sgnd ? full_ / 2 + 1 : 0),
        samples_(plane_.data +
                 size_t{Nearest(image.y0 + y, plane_.dy, plane_.y0, plane_.h)} * plane_.w) {}

  int64_t full() const { return full_; }

  int64_t Sample(int32_t x) const {
    const uint32_t index = Nearest(left_ + x, plane_.dx, plane_.x0, plane_.w);
    // Holds samples to the range of their stated precision; the sum is 64 bits wide and cannot
    // overflow.
    return std::clamp<int64_t>(samples_[index] + bias_, 0, full_);
  }

  uint8_t Byte(int32_t x) const {
    const int64_t sample = Sample(x);
    // Scales with rounding: the 4-bit sample 7 becomes (7 * 255 + 7) / 15 = 119. Eight-bit samples
    // need no scaling.
    return static_cast<uint8_t>(full_ == UINT8_MAX ? sample
                                                   : (sample * UINT8_MAX + full_ / 2) / full_);
  }

 private:
  // The sample that covers a coordinate of the reference grid.
  static uint32_t Nearest(uint32_t coordinate, uint32_t spacing, uint32_t first, uint32_t count) {
    const uint32_t index = spacing == 1 ? coordinate : coordinate / spacing;
    // With a spacing of 2, first 0 and 50 samples, coordinates 6 and 7 share sample 3, and 101 is
    // held to 49. Taking the maximum first keeps the unsigned subtraction from wrapping.
    return std::min(std::max(index, first) - first, count - 1);
  }

  const opj_image_comp_t& plane_;
  uint32_t left_;
  int64_t full_;
  int64_t bias_;
  const OPJ_INT32* samples_;
};

void CopyChannels(const opj_image_t& image, int32_t y, int32_t width,
                  std::span<const uint8_t> offsets, uint8_t* row) {
  for (size_t channel = 0; channel < offsets.size(); ++channel) {
    const ChannelRow source(image, channel, y);
    uint8_t* dest = row + offsets[channel];
    // The number of offsets is also the pixel size, so with offsets 2, 1, 0 channel 0 goes to
    // bytes 2, 5, 8 and so on.
    for (int32_t x = 0; x < width; ++x) dest[x * offsets.size()] = source.Byte(x);
  }
}

// Makes rows of sRGB bytes, in B, G, R order, from an image in another colour space.
class RowConverter {
 public:
  RowConverter(const opj_image_t& image, const Jp2Header& header, int32_t width)
      : image_(image), header_(header), width_(width) {}

  // Must succeed before Convert is called, which uses the buffers and the transform made here.
  bool Prepare() {
    if (!bgr_.AllocateUninitialized(width_)) return false;
    if (header_.conversion == Conversion::kFromYcc) return true;
    if (header_.conversion == Conversion::kFromLab) {
      transform_ = KW_CreateLabToSrgbTransform();
      return transform_ && lab_.AllocateUninitialized(width_);
    }
    transform_ = KW_CreateSrgbTransform(header_.profile, header_.colors, kIccIntentPerceptual, 0);
    return transform_ && encoded_.AllocateUninitialized(bgr_.size());
  }

  // The span views bgr_, so the next call overwrites it.
  std::span<const Bgr> Convert(int32_t y) {
    if (header_.conversion == Conversion::kFromYcc) {
      ConvertYcc(y);
    } else if (header_.conversion == Conversion::kFromLab) {
      ConvertLab(y);
    } else {
      constexpr uint8_t kInOrder[] = {0, 1, 2};
      // ReadProfile pairs this conversion with one or three colours, so neither kInOrder nor the
      // three bytes a pixel in encoded_ are exceeded.
      CopyChannels(image_, y, width_, std::span(kInOrder).first(header_.colors), BytesOf(encoded_));
      KW_TransformScanline(transform_.get(), BytesOf(bgr_), BytesOf(encoded_), width_);
    }
    return bgr_;
  }

 private:
  template <class Pixel>
  static uint8_t* BytesOf(KW_Buffer<Pixel>& pixels) {
    return reinterpret_cast<uint8_t*>(pixels.data());
  }

  // IEC 61966-2-1, amendment 1.
  void ConvertYcc(int32_t y) {
    const ChannelRow luma(image_, 0, y), blue(image_, 1, y), red(image_, 2, y);
    const auto to_byte = [](float value) {
      return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
    };
    for (int32_t x = 0; x < width_; ++x) {
      // Bytes 100, 128 and 178 give cb = 0 and cr = 50, hence red 170, green 64 and blue 100.
      const float base = luma.Byte(x), cb = blue.Byte(x) - 128.0f, cr = red.Byte(x) - 128.0f;
      bgr_[x] = {to_byte(base + 1.772f * cb), to_byte(base - 0.3441f * cb - 0.7141f * cr),
                 to_byte(base + 1.402f * cr)};
    }
  }

  void ConvertLab(int32_t y) {
    constexpr double kDefaultRanges[] = {100, 170, 200};
    // As fractions of the number of levels.
    constexpr double kDefaultOffsets[] = {0, 0.5, 0.375};
    for (size_t channel = 0; channel < kRgbChannels; ++channel) {
      const ChannelRow source(image_, channel, y);
      const auto full = static_cast<double>(source.full());
      const auto& scales = header_.lab_scales;
      // With 8 bits and the default scales, channel 1 has offset 128 and range 170: sample 128
      // gives 0 and 255 gives 127 * 170 / 255, about 84.7.
      const double range = scales ? (*scales)[channel].range : kDefaultRanges[channel];
      const double offset =
          scales ? (*scales)[channel].offset : kDefaultOffsets[channel] * (full + 1);
      for (int32_t x = 0; x < width_; ++x)
        lab_[x][channel] = (source.Sample(x) - offset) * range / full;
    }
    KW_TransformScanline(transform_.get(), BytesOf(bgr_), BytesOf(lab_), width_);
  }

  const opj_image_t& image_;
  const Jp2Header& header_;
  const int32_t width_;
  KW_OwnedIccTransform transform_;
  KW_Buffer<std::array<double, kRgbChannels>> lab_;
  // The input of a profile's transform: at most three bytes a pixel.
  KW_Buffer<Bgr> encoded_;
  KW_Buffer<Bgr> bgr_;
};

// A single channel takes red, which for gray is as good as any.
void Scatter(std::span<const Bgr> pixels, std::span<const uint8_t> offsets, uint8_t* dest) {
  for (const Bgr& pixel : pixels) {
    for (size_t channel = 0; channel < offsets.size(); ++channel) {
      // Channels count R, G, B while the pixel is B, G, R, so channel 0 reads index 2.
      dest[offsets[channel]] = pixel[kRgbChannels - 1 - channel];
    }
    dest += offsets.size();
  }
}

}  // namespace

bool WritePixels(const opj_image_t& image, const Jp2Header* colors, const Destination& dest) {
  const size_t channels = dest.offsets.size();
  if (image.numcomps < channels || !std::all_of(image.comps, image.comps + channels, IsUsable)) {
    return false;
  }
  // Widened first, because y times the pitch can exceed 32 bits.
  const auto row = [&dest](int32_t y) { return dest.rows + static_cast<size_t>(y) * dest.pitch; };
  if (!colors || colors->conversion == Conversion::kNone) {
    for (int32_t y = 0; y < dest.height; ++y)
      CopyChannels(image, y, dest.width, dest.offsets, row(y));
    return true;
  }
  RowConverter converter(image, *colors, dest.width);
  if (!converter.Prepare()) return false;
  for (int32_t y = 0; y < dest.height; ++y) Scatter(converter.Convert(y), dest.offsets, row(y));
  return true;
}

}  // namespace codec::jpx
