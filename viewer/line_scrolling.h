// Scrolling, by lines of text, a window that is taller than the screen.
#pragma once

#include <optional>

namespace viewer {

struct ScrollRange {
  int last_line;
  int page;

  // The nearest position at which the last page is still full.
  int Clamp(int position) const;

  bool operator==(const ScrollRange&) const = default;
};

// Nothing when the window fits. All three heights are in pixels.
std::optional<ScrollRange> ChooseScrollRange(int window_height, int screen_height, int line_height);

}  // namespace viewer
