// What the JBIG2 tests share.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

#include "codec/jbig2/image.h"
#include "graphics/bitmap/pause_check.h"
#include "testbed/jbig2_encoder/picture.h"

namespace test {

// Keeps the decoder's errors and warnings, a line for each.
class MessageLog final : public CJBig2_Module {
 public:
  // The allocation calls all end up in heap_, so a block is freed by the same heap that gave it.
  // Whatever decodes with this log as its module has to be gone before the log is.
  void* Alloc(uint32_t size) override { return heap_.Alloc(size); }
  void* AllocArray(uint32_t count, uint32_t unit) override { return heap_.AllocArray(count, unit); }
  void* AllocArray3(uint32_t a, uint32_t b, uint32_t c) override {
    return heap_.AllocArray3(a, b, c);
  }
  void* Realloc(void* block, uint32_t size) override { return heap_.Realloc(block, size); }
  void Free(void* block) override { heap_.Free(block); }

  void Error(const char* format, ...) override {
    // vsnprintf cuts a longer message to 255 characters and a terminating zero.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // The separator goes before a line and not after it, so one message leaves no newline and text
    // stays empty until something is reported.
    text.append(text.empty() ? "" : "\n").append(line);
  }
  void Warning(const char* message, ...) override { Error("warning: %s", message); }

  std::string text;

 private:
  CPDF_Jbig2Interface heap_;
};

class PauseWhen final : public IKW_PauseCheck {
 public:
  explicit PauseWhen(std::function<bool()> condition) : condition_(std::move(condition)) {}
  // Asks the condition anew at each check, so it may carry state, such as a random generator.
  bool ShouldPause() override { return condition_(); }

 private:
  std::function<bool()> condition_;
};

inline jbig2_encoder::Picture ToPicture(const codec::jbig2::KW_Jbig2Image& image) {
  return jbig2_encoder::Picture::Unpack(image.width(), image.height(), image.stride(),
                                        image.Row(0));
}

// With 1 bits in the padding, which must not show anywhere.
inline codec::jbig2::KW_Jbig2Image ToImage(CJBig2_Module& module,
                                           const jbig2_encoder::Picture& picture) {
  auto image = codec::jbig2::KW_Jbig2Image::Create(module, picture.width, picture.height).value();
  // Has to come before the pixels are set: it blackens the padding too, and the loops then
  // overwrite what lies inside the width.
  image.Fill(true);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) image.SetPixel(x, y, picture.Get(x, y));
  }
  return image;
}

}  // namespace test
