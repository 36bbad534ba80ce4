// Decodes A4 pages at 600 dpi, against libjbig2dec.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

#include "bench/support/measure.h"
#include "codec/jbig2/jbig2_module.h"
#include "core/memory_stream.h"
#include "core/owned_memory.h"
#include "testbed/jbig2_encoder/document.h"

// Last, because it needs the standard types and defines `inline` away.
#include <jbig2.h>
#undef inline

namespace {

using namespace jbig2_encoder;

constexpr int kPageWidth = 4961;
constexpr int kPageHeight = 7016;
constexpr int kMargin = 400;

// Three curved strokes, as thick as those of ten-point type.
Picture MakeGlyph(int width, int height, std::mt19937& random) {
  constexpr int kPen = 7;
  // The pen is a square stamped about 100 times along each curve, close enough together to leave a
  // solid stroke.
  const Picture pen(kPen, kPen, true);
  std::uniform_real_distribution<double> angle(0, 6);
  Picture glyph(width, height);
  for (int stroke = 0; stroke < 3; ++stroke) {
    const double x_phase = angle(random);
    const double y_phase = angle(random);
    for (double t = 0; t < 2; t += 0.02) {
      // 1 + sin runs from 0 to 2, so half of it scales the free room: in a glyph 22 wide the pen
      // starts at 0 to 15 and ends at 22 at the latest.
      glyph.Draw(pen, static_cast<int>((width - kPen) * (1 + std::sin(x_phase + t)) / 2),
                 static_cast<int>((height - kPen) * (1 + std::sin(y_phase + 1.5 * t)) / 2));
    }
  }
  return glyph;
}

// Some 6,000 letters from 400 symbols.
Document MakeTextPage() {
  std::mt19937 random(1);
  Dictionary dictionary;
  std::vector<Picture> glyphs;
  for (int i = 0; i < 400; ++i) {
    // Twenty widths from 22 to 50 with twenty heights from 40 to 59, so no two symbols have the
    // same size. For i = 39 that is 22 + 19 * 3 / 2 = 50 by 41.
    glyphs.push_back(MakeGlyph(22 + i % 20 * 3 / 2, 40 + i / 20, random));
    dictionary.symbols.push_back({glyphs.back()});
  }
  Text text{.width = kPageWidth, .height = kPageHeight, .log_strip_size = 2, .corner = kBottomLeft};
  for (int baseline = kMargin; baseline < kPageHeight - kMargin; baseline += 96) {
    // About one gap in six is as wide as a word space. The width of the letter itself is added at
    // the end of the body.
    for (int x = kMargin; x < kPageWidth - kMargin; x += random() % 6 == 0 ? 30 : 4) {
      const int id = static_cast<int>(random() % glyphs.size());
      // Puts the last row of even symbols on the baseline and that of odd ones a row below: at
      // baseline 400 a symbol 40 high starts at 361. `id` counts in the order in which the glyphs
      // went into the dictionary.
      text.instances.push_back({id, {x, baseline + 1 - glyphs[id].height + id % 2}});
      x += glyphs[id].width;
    }
  }
  Document document;
  // The dictionary goes in first, since the text region refers to it by the number returned here.
  const uint32_t symbols = document.BeginPage(kPageWidth, kPageHeight).AddDictionary(dictionary);
  document.Draw(TextRegion(text, glyphs), {}, kOr, {symbols});
  return document;
}

Document MakeGenericPage(const Picture& picture, bool mmr) {
  Document document;
  document.BeginPage(kPageWidth, kPageHeight).Draw(GenericRegion(picture, {.mmr = mmr}));
  return document;
}

// A grainy photograph in a screen of 100 lines to the inch.
Document MakeHalftonePage() {
  constexpr int kCell = 6;
  // JBIG2 gives the grid step in 1/256 of a pixel, so this moves 6 pixels to the right and none
  // down for each cell.
  Halftone halftone{.width = kPageWidth, .height = kPageHeight, .step = {kCell * 256, 0}};
  halftone.patterns.emplace_back(kCell, kCell);
  for (int dot = 0; dot < kCell * kCell; ++dot) {
    halftone.patterns.push_back(halftone.patterns.back());
    // Each pattern is the one before with one more pixel set, which makes 37 patterns with 0 to 36
    // pixels. 23 and 36 have no common factor, so the order 0, 23, 10, 33 and so on reaches every
    // pixel once and scatters them.
    halftone.patterns.back().pixels[dot * 23 % (kCell * kCell)] = 1;
  }
  std::mt19937 random(2);
  // The grid covers the page to its edges with 827 by 1170 cells, the last of which stick out.
  for (int y = 0; y * kCell < kPageHeight; ++y) {
    std::vector<int>& row = halftone.greys.emplace_back();
    for (int x = 0; x * kCell < kPageWidth; ++x) {
      const double tone = std::sin(x / 70.0 + std::cos(y / 45.0)) * std::cos(y / 110.0);
      // The tone lies between -1 and 1, so the sum is between 1.5 and 35 and the grey from 1 to
      // 34, always the number of an existing pattern.
      row.push_back(static_cast<int>(17.5 + 16 * tone + random() % 100 / 70.0));
    }
  }
  Document document;
  document.BeginPage(kPageWidth, kPageHeight);
  const uint32_t patterns = document.Add(kPatternDictionary, PatternDictionary(halftone));
  document.Draw(HalftoneRegion(halftone), {}, kOr, {patterns});
  return document;
}

// Both decoders check their page only when they are given `expected`.
void Check(const Picture* expected, int width, int height, int pitch, const uint8_t* rows) {
  bench::Require(!expected || Picture::Unpack(width, height, pitch, rows) == *expected, "the page");
}

void DecodeOurs(Bytes& file, const Picture* expected = nullptr) {
  const auto stream = NewMemoryStream(file.data(), static_cast<int32_t>(file.size()), false);
  KW_Jbig2FilePage page;
  bench::Require(NewJbig2Module()->DecodeFile(*stream, page), "our decoding");
  // The caller owns the decoded pixels. They are taken over before the check and freed at the end
  // of the run, so freeing them is part of the time, as it is for the peer.
  const KW_UniquePtr<uint8_t[]> pixels(page.data);
  Check(expected, page.width, page.height, page.pitch, page.data);
}

void DecodePeer(const Bytes& file, const Picture* expected = nullptr) {
  // Options of zero mean a complete file with its header, not the embedded form.
  Jbig2Ctx* context = jbig2_ctx_new(nullptr, Jbig2Options{}, nullptr, nullptr, nullptr);
  jbig2_data_in(context, file.data(), file.size());
  Jbig2Image* page = jbig2_page_out(context);
  bench::Require(page != nullptr, "the peer's decoding");
  Check(expected, page->width, page->height, page->stride, page->data);
  // The page goes back to the context that made it, so this has to come before the context is
  // freed.
  jbig2_release_page(context, page);
  jbig2_ctx_free(context);
}

void Measure(const char* name, const Document& document) {
  constexpr int kRounds = 15;
  Bytes file = document.ToFile();
  // Each decoder proves itself once against the picture that the document was drawn from. The
  // timed runs pass no picture, which keeps unpacking and comparing out of the times.
  DecodeOurs(file, &document.picture);
  DecodePeer(file, &document.picture);
  bench::Compare(
      name, [&] { DecodeOurs(file); }, [&] { DecodePeer(file); }, kRounds);
}

}  // namespace

int main() {
  // Its picture also feeds the two generic pages, so three of the codings are measured on the same
  // page.
  const Document text = MakeTextPage();
  Measure("jbig2-generic", MakeGenericPage(text.picture, false));
  Measure("jbig2-mmr", MakeGenericPage(text.picture, true));
  Measure("jbig2-text", text);
  Measure("jbig2-halftone", MakeHalftonePage());
}
