/*
 * Keeps the budget of work for one stream. It starts from a base plus a share for the data, rises
 * when a larger picture is announced, and is drawn on whenever an image is made.
 */
#include "codec/jbig2/environment.h"

#include <algorithm>

namespace codec::jbig2 {
namespace {

constexpr uint64_t kBaseAllowance = uint64_t{1} << 28;
constexpr uint64_t kAllowancePerByte = 4096;
constexpr uint64_t kAllowancePerPixel = 8;
// Enough to decode the largest possible image twice.
constexpr uint64_t kMostPictureAllowance = uint64_t{1} << 31;

}  // namespace

Environment::Environment(CJBig2_Module& module, uint32_t data_size)
    : module_(module), allowance_(kBaseAllowance + kAllowancePerByte * data_size) {}

void Environment::AllowForPicture(int32_t width, int32_t height) {
  const uint64_t pixels = uint64_t{8} * KW_Jbig2Image::StrideFor(width) * height;
  largest_picture_ =
      std::max(largest_picture_, std::min(pixels, uint64_t{8} * KW_Jbig2Image::kSizeLimit));
  // Capped before it is multiplied, so the product cannot pass 2^31.
  const uint64_t wanted =
      std::min(pixels, kMostPictureAllowance / kAllowancePerPixel) * kAllowancePerPixel;
  if (wanted <= picture_allowance_) return;
  // Only the increase is granted: pictures worth 1000 and then 3000 units add 1000 and 2000.
  allowance_ += wanted - picture_allowance_;
  picture_allowance_ = wanted;
}

std::optional<KW_Jbig2Image> Environment::NewImage(int32_t width, int32_t height, bool pixel) {
  std::optional<KW_Jbig2Image> image = KW_Jbig2Image::Create(module_, width, height);
  if (!image || !Spend(DecodingWork(*image))) return std::nullopt;
  image->Fill(pixel);
  return image;
}

}  // namespace codec::jbig2
