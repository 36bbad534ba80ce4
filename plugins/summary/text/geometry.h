// Points and boxes of the layout engine. Page coordinates have y pointing up; text coordinates
// start at the plate's upper left corner and have y pointing down.
#pragma once

namespace text {

struct CPVT_PointF {
  float x = 0;
  float y = 0;
};

// The plate (page coordinates) or a box computed by the layout (text coordinates).
struct CPVT_Box {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float Width() const { return right - left; }
  float Height() const { return top > bottom ? top - bottom : bottom - top; }
  bool operator==(const CPVT_Box&) const = default;
};

// A laid-out box as reported in page coordinates.
struct CPVT_PageBox {
  float left = 0;
  float right = 0;
  float bottom = 0;
  float top = 0;

  float Width() const { return right - left; }
  float Height() const { return top > bottom ? top - bottom : bottom - top; }
  bool operator==(const CPVT_PageBox&) const = default;
};

// Hit testing and the automatic font size ignore differences below this.
inline constexpr float kTolerance = 0.0001f;

inline bool Exceeds(float value, float limit) { return value - limit >= kTolerance; }

// Holds the plate and the box of its laid-out content, and converts between the coordinates.
class CPDF_EditContainer {
 public:
  const CPVT_Box& plate() const { return plate_; }
  void set_plate(const CPVT_Box& plate) { plate_ = plate; }
  const CPVT_Box& content() const { return content_; }
  void set_content(const CPVT_Box& content) { content_ = content; }

  CPVT_PointF ToText(CPVT_PointF page) const { return {page.x - plate_.left, plate_.top - page.y}; }
  CPVT_PointF ToPage(CPVT_PointF text) const { return {plate_.left + text.x, plate_.top - text.y}; }
  CPVT_PageBox ToPage(const CPVT_Box& box) const {
    return {.left = plate_.left + box.left,
            .right = plate_.left + box.right,
            .bottom = plate_.top - box.bottom,
            .top = plate_.top - box.top};
  }

 private:
  CPVT_Box plate_;
  CPVT_Box content_;
};

}  // namespace text
