// Values that cross the layout engine's interfaces. A "word" is one UTF-16 code unit and a
// "section" is a paragraph.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

#include "plugins/summary/text/geometry.h"

namespace text {

// A place between two characters; all -1 means none. `word` is the index, in the section, of the
// character before the place, or -1 at the head of a line. The head of a wrapped line is the same
// place as the end of the line before it.
struct CPVT_Position {
  int32_t section = -1;
  int32_t line = -1;
  int32_t word = -1;

  auto operator<=>(const CPVT_Position&) const = default;
};

struct CPVT_PositionRange {
  CPVT_PositionRange() = default;
  CPVT_PositionRange(const CPVT_Position& one, const CPVT_Position& other)
      : begin(std::min(one, other)), end(std::max(one, other)) {}

  CPVT_Position begin;
  CPVT_Position end;
};

// Any other value places lines like kLeft.
enum class Alignment : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };

enum class Script : int32_t { kNormal = 0, kSuperscript = 1, kSubscript = 2 };

inline constexpr int32_t kNoFont = -1;
inline constexpr int32_t kFullWidthScale = 100;

struct CPVT_SecProps {
  float line_leading = 0;
  float line_indent = 0;
  Alignment alignment = Alignment::kLeft;

  bool operator==(const CPVT_SecProps&) const = default;
};

struct CPVT_WordProps {
  int32_t font_index = kNoFont;
  float font_size = 0;
  uint32_t word_color = 0;  // Carried along; plays no part in layout.
  Script script_type = Script::kNormal;
  int32_t word_style = 0;  // Passed on to the provider.
  float char_space = 0;
  int32_t horz_scale = 0;  // Percent.

  bool operator==(const CPVT_WordProps&) const = default;
};

// The iterator's records are in page coordinates; `y` is the baseline.
struct CPVT_WordRecord {
  char16_t character = 0;
  int32_t charset = 0;
  CPVT_Position position;
  float x = 0;
  float y = 0;
  float ascent = 0;
  float descent = 0;
  float width = 0;
  int32_t font_index = kNoFont;
  float font_size = 0;
  CPVT_WordProps props;
};

struct CPVT_LineRecord {
  CPVT_Position start;
  CPVT_Position end;
  float x = 0;
  float y = 0;
  float width = 0;
  float ascent = 0;
  float descent = 0;
};

struct CPVT_SectionRecord {
  CPVT_Position start;
  CPVT_PageBox box;
  CPVT_SecProps sec_props;
  CPVT_WordProps word_props;
};

}  // namespace text
