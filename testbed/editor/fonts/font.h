// What a font dictionary means for someone who writes text with it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "testbed/editor/pdf/object.h"

namespace editor::fonts {

// In thousandths of the font size, as is a glyph's width.
struct LineMetrics {
  int ascent = 0;
  int descent = 0;
};

struct Glyph {
  int index = 0;
  int width = 0;
};

class Font {
 public:
  virtual ~Font() = default;

  virtual bool MapsUnicode() const = 0;
  virtual std::optional<int> CodeFor(char16_t character) const = 0;
  // Nothing when the font cannot show the code.
  virtual std::optional<Glyph> GlyphFor(int code) const = 0;
  // The code's bytes in a string operand. From now on the code counts as used.
  virtual std::string Encode(int code) = 0;
  virtual LineMetrics Metrics() const = 0;
};

// Reads a simple font, or a Type0 font with "Identity-H" and "ToUnicode". Any other font has no
// code for any character.
std::unique_ptr<Font> ReadFont(const pdf::Dictionary& dictionary);

}  // namespace editor::fonts
