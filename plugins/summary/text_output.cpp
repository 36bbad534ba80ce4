/*
 * Walks laid-out text character by character, gathers neighbours that share a line and a font into
 * runs, and writes the runs either as content stream operators or as text objects. Both ways start
 * from CollectRuns, so they agree on which characters are shown and where. The stream form moves
 * from line to line by differences, while the object form gives each run its own absolute
 * position.
 */
#include "plugins/summary/text_output.h"

#include <cmath>
#include <vector>

#include "plugins/summary/content_text.h"

namespace summary {
namespace {

// Characters that follow each other on one line in one font.
struct TextRun {
  Point start;
  bool starts_line;
  int32_t font_index;
  float font_size;
  std::string bytes;
};

std::vector<TextRun> CollectRuns(text::IPDF_VariableText& engine, const CNW_FontMap& fonts,
                                 Point origin,
                                 const std::optional<text::CPVT_PositionRange>& range) {
  text::IPDF_VariableText_Iterator& iterator = *engine.GetWordIterator();
  // The loop steps before it reads, so the character at `begin` itself is left out, while the one
  // at `end` is still taken.
  iterator.MoveTo(range ? range->begin : engine.FirstPosition());
  std::vector<TextRun> runs;
  text::CPVT_Position last_line;
  text::CPVT_WordRecord word;
  while (iterator.ToNextWord() && !(range && iterator.CurrentPosition() > range->end)) {
    if (!iterator.ReadWord(word)) continue;
    const std::string_view bytes = fonts.EncodeCharForEntry(word.font_index, word.character);
    // A character without bytes is skipped and does not end a run, so its neighbours can still
    // share one.
    if (bytes.empty()) continue;
    const text::CPVT_Position line = engine.LineStart(word.position);
    // The line test must come first: `runs` is empty at the first character, and back() is not
    // reached because a default position differs from the start of a line. A line whose characters
    // use fonts 0, 0, 1 gives two runs, the second with starts_line false.
    if (line != last_line || word.font_index != runs.back().font_index) {
      runs.push_back({.start = {origin.x + word.x, origin.y + word.y},
                      .starts_line = line != last_line,
                      .font_index = word.font_index,
                      .font_size = word.font_size});
      last_line = line;
    }
    runs.back().bytes += bytes;
  }
  return runs;
}

std::string FontSelectOperator(std::string_view name, float size) {
  // Written as a negation so that a NaN size is refused as well.
  if (name.empty() || !(size > 0)) return {};
  return NameOperand(name) + ' ' + FormatTextNumber(size) + " Tf\n";
}

std::string EncodeTextRun(std::string_view bytes) {
  return ReadBytes(HostCodec_EncodePdfString, ByteString(bytes).get(), true) + " Tj\n";
}

std::string SpacingOperators(const text::IPDF_VariableText& engine) {
  std::string operators;
  if (engine.GetWidthScale() != text::kFullWidthScale) {
    operators += std::to_string(engine.GetWidthScale()) + " Tz\n";
  }
  if (std::abs(engine.GetLetterSpacing()) >= text::kTolerance) {
    operators += FormatTextNumber(engine.GetLetterSpacing()) + " Tc\n";
  }
  return operators;
}

}  // namespace

std::string TextToContentStream(text::IPDF_VariableText& engine, const CNW_FontMap& fonts,
                                Point origin,
                                const std::optional<text::CPVT_PositionRange>& range) {
  std::string operators;
  Point line_start;
  int32_t font_index = text::kNoFont;
  for (const TextRun& run : CollectRuns(engine, fonts, origin, range)) {
    // Td counts from the start of the previous line, not from the end of the shown text. Lines
    // starting at (10, 700) and (10, 686) give "10 700 Td" and "0 -14 Td". A later run on the same
    // line needs no move, since Tj has already advanced the position.
    if (run.starts_line && run.start != line_start) {
      operators += FormatTextNumber(run.start.x - line_start.x) + ' ' +
                   FormatTextNumber(run.start.y - line_start.y) + " Td\n";
      line_start = run.start;
    }
    if (run.font_index != font_index) {
      operators += FontSelectOperator(fonts.GetEntryResourceName(run.font_index), run.font_size);
      font_index = run.font_index;
    }
    operators += EncodeTextRun(run.bytes);
  }
  // Text without output stays an empty string, without bare spacing operators; DrawTextBox relies
  // on that to leave out the BT ... ET pair.
  return operators.empty() ? operators : SpacingOperators(engine) + operators;
}

void AddTextObjects(PdfPage page, text::IPDF_VariableText& engine, const CNW_FontMap& fonts,
                    Point origin, const std::optional<text::CPVT_PositionRange>& range) {
  for (const TextRun& run : CollectRuns(engine, fonts, origin, range)) {
    Owned<PdfPageObject> object(PdfPageContent_NewText());
    PdfPageContent_SetFont(object.get(), fonts.GetEntryFont(run.font_index), run.font_size);
    PdfPageContent_SetColor(object.get(), 1, 0, 0);
    PdfPageContent_SetPosition(object.get(), run.start.x, run.start.y);
    PdfPageContent_SetText(object.get(), run.bytes.data(), static_cast<int>(run.bytes.size()));
    // The page takes the object over here, so it must be released and not freed by `object`.
    PdfPageContent_InsertObject(page, object.release());
  }
}

}  // namespace summary
