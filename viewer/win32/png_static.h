#pragma once

#include <string>

#include "ui/window.h"

namespace viewer {

// A static control that draws a PNG resource, a text, or the text over the image.
class CPNGStatic : public ui::Window {
 public:
  enum class DrawMode {
    kText = 0,
    kImage = 1,
    kImageAndText = 2,
    // In `text_color`, and on two lines when the text holds CR LF.
    kImageAndTitle = 3,
  };

  struct Look {
    DrawMode draw_mode = DrawMode::kText;
    UINT image_id = 0;
    // Whether the image fills the control or keeps its own size.
    bool stretch = false;
    bool fill_background = false;
    std::wstring label_text{};
    int text_indent = 0;
    COLORREF text_color = 0;
    // Not owned. Null keeps the device context's font.
    HFONT font = nullptr;
  };

  bool Create(const RECT& rect, HWND parent, int id);
  void DrawItem(HDC dc, const RECT& area) const;

  Look look;

 private:
  ui::Reply OnReflected(const ui::Message& message) override;
  void DrawImage(HDC dc, const RECT& area) const;
  void DrawLabel(HDC dc, RECT area) const;
};

}  // namespace viewer
