/*
 * Parses the page header and keeps the one bitmap that regions are composed onto. Begin sizes the
 * bitmap, Draw and Extract reach it through image(), which does the delayed fill, and EndStripe
 * and Finish settle the height of a page that grows. Height changes go through SetHeight, which
 * charges the environment for added pixels. UseBuffer or Begin has to come before any drawing,
 * since image_ is dereferenced without a check.
 */
#include "codec/jbig2/page.h"

#include <algorithm>
#include <utility>

#include "core/checked_math.h"

namespace codec::jbig2 {

std::optional<KW_Jbig2PageInfo> KW_Jbig2PageInfo::Read(KW_Jbig2BitStream& stream) {
  KW_Jbig2PageInfo info;
  uint8_t flags;
  uint16_t striping;
  if (!stream.ReadFields(info.width, info.height, info.x_resolution, info.y_resolution, flags,
                         striping)) {
    return std::nullopt;
  }
  info.default_pixel = BitField(flags, 2);
  info.striped = BitField(striping, 15);
  // Bit 15 is the flag and the low 15 bits are the size, so 0x8100 means striped, with a maximum
  // of 256 rows.
  info.max_stripe_size = striping & 0x7FFF;
  return info;
}

void Page::UseBuffer(KW_Jbig2Image buffer) {
  environment_.AllowForPicture(buffer.width(), buffer.height());
  image_ = std::move(buffer);
  is_callers_buffer_ = true;
}

bool Page::Begin(const KW_Jbig2PageInfo& info) {
  if (is_handed_over_) return false;
  default_pixel_ = info.default_pixel;
  if (is_callers_buffer_) {
    // A first start on the caller's buffer is free; a later one pays for filling it again.
    if (!environment_.Spend(has_begun_ ? image_->size() : 0)) return false;
    image_->Fill(default_pixel_);
    return has_begun_ = true;
  }

  grows_ = info.height == KW_Jbig2PageInfo::kUnknownHeight;
  // At least one row, because SetHeight leaves an empty image as it is and the page could then
  // never grow.
  const uint32_t height = grows_ ? std::max<uint32_t>(info.max_stripe_size, 1) : info.height;
  if (!IsValidSize(info.width) || !IsValidSize(height)) return false;
  environment_.AllowForPicture(info.width, height);
  image_.reset();
  image_ = KW_Jbig2Image::Create(environment_.module(), info.width, height);
  final_height_.reset();
  awaits_fill_ = true;
  return has_begun_ = image_ && environment_.Spend(image_->size());
}

KW_Jbig2Image& Page::image() {
  if (std::exchange(awaits_fill_, false)) image_->Fill(default_pixel_);
  return *image_;
}

bool Page::Draw(const KW_Jbig2RegionInfo& region, const KW_Jbig2Image& pixels, const Rect& part) {
  // Summed in 64 bits, since y and height near the 32-bit limit would overflow.
  const int64_t bottom = int64_t{region.y} + region.height;
  if (!GrowTo(bottom)) return false;
  if (final_height_) final_height_ = std::max(*final_height_, bottom);
  // The operator is dereferenced unchecked, so the caller must have made sure that region.op holds
  // a value.
  pixels.CombinePartInto(image(), region.x, region.y, *region.op, part);
  return true;
}

bool Page::Draw(const KW_Jbig2RegionInfo& region, KW_Jbig2Image pixels) {
  // Most pages are a single region, which then needs no copy.
  const bool becomes_page = awaits_fill_ && !default_pixel_ && !grows_ &&
                            region.op == KW_Jbig2ComposeOp::kOr && region.x == 0 && region.y == 0 &&
                            pixels.bounds() == image_->bounds();
  if (!becomes_page) return Draw(region, pixels, pixels.bounds());
  image_ = std::move(pixels);
  // Without this the next call of image() would fill over the pixels just taken.
  awaits_fill_ = false;
  return true;
}

std::optional<KW_Jbig2Image> Page::Extract(const KW_Jbig2RegionInfo& region) {
  if (!GrowTo(int64_t{region.y} + region.height)) return std::nullopt;
  return image().ExtractArea(environment_.module(), region.x, region.y, region.width,
                             region.height);
}

bool Page::EndStripe(uint32_t last_row) {
  if (!grows_) return true;
  final_height_ = int64_t{last_row} + 1;
  return GrowTo(*final_height_);
}

bool Page::Finish() { return !grows_ || !final_height_ || SetHeight(*final_height_); }

void Page::HandOver() {
  if (!image_ || is_callers_buffer_) return;
  // Goes through image() and not image_, so that a fill still pending happens before the pixels
  // leave.
  image().Disown();
  is_handed_over_ = true;
}

bool Page::GrowTo(int64_t height) {
  return !grows_ || height <= image_->height() || SetHeight(height);
}

bool Page::SetHeight(int64_t height) {
  if (image_->empty()) return true;
  const size_t old_size = image_->size();
  if (!image_->GrowRows(SaturatingCast<int32_t>(height), default_pixel_)) return false;
  environment_.AllowForPicture(image_->width(), image_->height());
  // Only growth is paid for: from 1000 to 1500 costs 500, while a cut to 800 costs 0.
  return environment_.Spend(image_->size() - std::min(old_size, image_->size()));
}

}  // namespace codec::jbig2
