#pragma once

#include "ui/window.h"

namespace summary {

// A push button that shows a colour in place of a text.
class CGW_ColorButton : public ui::Window {
 public:
  COLORREF GetColor() const { return color_; }
  void SetColor(COLORREF color);

 private:
  void OnAttached() override;
  ui::Reply OnReflected(const ui::Message& message) override;
  bool PreTranslateMessage(MSG& message) override;
  void DrawItem(const DRAWITEMSTRUCT& item) const;

  COLORREF color_ = RGB(0, 0, 0);
};

}  // namespace summary
