/*
 * Lets a test read the PostScript that CKW_PSGenerator writes, by collecting it in a string that
 * Take empties.
 */
#pragma once

#include <string>
#include <utility>

#include "graphics/postscript/ps_generator.h"

class StringOutput final : public IKW_PSOutput {
 public:
  explicit StringOutput(std::string& text) : text_(text) {}

  void WriteText(std::string_view piece) override { text_ += piece; }

 private:
  std::string& text_;
};

// A generator that writes into a string.
struct PostScriptJob {
  // Init runs in the body, when `output` and the text it refers to have been constructed.
  PostScriptJob(int level, int width, int height, bool cmyk = false) {
    generator.Init(output, level, width, height, cmyk);
  }

  // `output` holds a reference to this object's own text, so a copy would go on writing into the
  // original.
  PostScriptJob(const PostScriptJob&) = delete;

  // What has been written since the last call.
  std::string Take() { return std::exchange(text, {}); }

  bool Fill(const CKW_PathPointList& path, uint32_t color, int32_t mode = kFillWinding,
            const ColorOptions& options = {}) {
    return generator.FillAndStrokePath(path, nullptr, nullptr, color, 0, mode, options);
  }

  bool Stroke(const CKW_PathPointList& path, const CKW_StrokeState& state, uint32_t color,
              const CKW_AffineMatrix* matrix = nullptr) {
    // With kFillNone the fill colour of 0 is never painted.
    return generator.FillAndStrokePath(path, matrix, &state, 0, color, kFillNone, {});
  }

  CKW_PSGenerator generator;
  std::string text;
  StringOutput output{text};
};
