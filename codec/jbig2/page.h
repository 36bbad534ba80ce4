#pragma once

#include <cstdint>
#include <optional>

#include "codec/jbig2/environment.h"
#include "codec/jbig2/segment.h"

namespace codec::jbig2 {

// T.88 7.4.8.
struct KW_Jbig2PageInfo {
  static constexpr uint32_t kUnknownHeight = 0xFFFFFFFF;

  // Nothing when the data is too short.
  static std::optional<KW_Jbig2PageInfo> Read(KW_Jbig2BitStream& stream);

  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t x_resolution = 0;
  uint32_t y_resolution = 0;
  bool default_pixel = false;
  bool striped = false;
  uint16_t max_stripe_size = 0;
};

// The page that is being put together. One of unknown height grows with its regions and stripes;
// any other clips them. The operations give false when memory or the allowance of work runs out.
class Page {
 public:
  explicit Page(Environment& environment) : environment_(environment) {}

  // Makes the caller's buffer the page, whatever size the data declares.
  void UseBuffer(KW_Jbig2Image buffer);
  // Starts again with the default pixel. Also false once the pixels have been handed over.
  [[nodiscard]] bool Begin(const KW_Jbig2PageInfo& info);

  // False before there is a buffer or a page has begun; until then there is no image.
  bool exists() const { return image_.has_value(); }
  KW_Jbig2Image& image();
  bool has_begun() const { return has_begun_; }

  // Draws `part` of a region's pixels.
  [[nodiscard]] bool Draw(const KW_Jbig2RegionInfo& region, const KW_Jbig2Image& pixels,
                          const Rect& part);
  // The same for the whole region, whose buffer the page may keep.
  [[nodiscard]] bool Draw(const KW_Jbig2RegionInfo& region, KW_Jbig2Image pixels);
  // A copy of what lies under a region.
  std::optional<KW_Jbig2Image> Extract(const KW_Jbig2RegionInfo& region);
  [[nodiscard]] bool EndStripe(uint32_t last_row);
  // Cuts a page of unknown height down to its last stripe.
  [[nodiscard]] bool Finish();

  // From now on the caller frees the pixels, wherever the image has them by then.
  void HandOver();
  bool is_handed_over() const { return is_handed_over_; }

 private:
  bool GrowTo(int64_t height);
  bool SetHeight(int64_t height);

  Environment& environment_;
  std::optional<KW_Jbig2Image> image_;
  bool is_callers_buffer_ = false;
  bool is_handed_over_ = false;
  bool has_begun_ = false;
  // A new page is filled only when it is first used, since a region may replace it.
  bool awaits_fill_ = false;
  bool default_pixel_ = false;
  bool grows_ = false;
  // Known from the first end of a stripe on. Regions that no such end follows add to it.
  std::optional<int64_t> final_height_;
};

}  // namespace codec::jbig2
