#include "viewer/line_scrolling.h"

#include <algorithm>

namespace viewer {

int ScrollRange::Clamp(int position) const {
  return std::max(0, std::min(position, last_line - page + 1));
}

std::optional<ScrollRange> ChooseScrollRange(int window_height, int screen_height,
                                             int line_height) {
  if (window_height <= screen_height || line_height <= 0) return std::nullopt;
  const int lines = window_height / line_height;
  const double visible_share = static_cast<double>(screen_height) / window_height;
  return ScrollRange{lines, static_cast<int>(visible_share * lines)};
}

}  // namespace viewer
