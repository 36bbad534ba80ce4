#pragma once

#include <set>

#include "testbed/editor/fonts/face.h"
#include "testbed/editor/fonts/font.h"
#include "testbed/editor/pdf/document.h"

namespace editor::fonts {

// An installed TrueType font as a Type0 font of a document. A character is its own code, so that
// characters which share a glyph still come back apart.
class SystemFont : public Font {
 public:
  explicit SystemFont(const Face& face) : face_(face) {}

  bool MapsUnicode() const override { return true; }
  std::optional<int> CodeFor(char16_t character) const override;
  std::optional<Glyph> GlyphFor(int code) const override;
  std::string Encode(int code) override;
  LineMetrics Metrics() const override { return {face_.Ascent(), face_.Descent()}; }

  // Fills `dictionary` with the embedded subset for the codes used so far.
  void Embed(pdf::Document& document, pdf::Dictionary& dictionary) const;

 private:
  std::unique_ptr<pdf::Dictionary> MakeCidFont(pdf::Document& document,
                                               const std::string& name) const;
  std::unique_ptr<pdf::Dictionary> MakeDescriptor(pdf::Document& document,
                                                  const std::string& name) const;
  std::string MakeToUnicode() const;

  const Face& face_;
  std::set<char16_t> used_;
};

}  // namespace editor::fonts
