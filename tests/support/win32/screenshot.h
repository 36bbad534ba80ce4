#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/window_ref.h"

namespace test {

// What the screen shows in a window's rectangle at one moment.
class Screenshot {
 public:
  explicit Screenshot(ui::WindowRef window);

  int width() const { return width_; }
  int height() const { return height_; }
  // Counted from the window's top-left corner.
  COLORREF PixelAt(int x, int y) const;
  size_t CountPixels(COLORREF color) const;
  // Throws when the file cannot be written.
  void SavePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;  // Top row first, blue in the low byte.
};

// Gives the window time to paint, then saves its picture.
void SaveScreenshot(ui::WindowRef window, const std::filesystem::path& file);

// Saves NAME.png, for a person to look at, when the environment variable TESSELO_SCREENSHOTS names
// a folder; otherwise does nothing.
void KeepScreenshot(ui::WindowRef window, const std::wstring& name);

}  // namespace test
