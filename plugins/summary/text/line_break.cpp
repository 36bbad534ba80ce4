/*
 * Decides whether a line may break between two neighboring characters. Each UTF-16 unit has its
 * classes as bits in a table computed at compile time, and MayBreakBetween puts a pair through
 * rules whose order matters. BreakFinder adds one piece of state, whether an opening bracket still
 * waits for its text, so a finder must be given the pairs of a text in order.
 */
#include "plugins/summary/text/line_break.h"

#include <array>
#include <cstdint>
#include <span>

namespace text {
namespace {

// One bit per class, since a character can have several: u'-' is both punctuation and connective.
enum CharClass : uint8_t {
  kAlphanumeric = 1 << 0,
  kCjk = 1 << 1,
  kPunctuation = 1 << 2,
  kConnective = 1 << 3,
  kOpening = 1 << 4,
  kPrefix = 1 << 5,
  kSpace = 1 << 6,
};

struct CharRange {
  // Not explicit, so a single character can stand in the lists below without braces.
  constexpr CharRange(char16_t only) : first(only), last(only) {}
  constexpr CharRange(char16_t from, char16_t to) : first(from), last(to) {}

  char16_t first;
  char16_t last;
};

// clang-format off
constexpr CharRange kAlphanumericRanges[] = {
    {u'0', u'9'}, {u'A', u'Z'}, {u'a', u'z'}, {0x00C0, 0x024F}, {0x1E00, 0x1EFF},
    {0x2C60, 0x2C7F}, {0xA720, 0xA7FF}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}};
constexpr CharRange kCjkRanges[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FFF}, {0x3005, 0x3006}, {0x3021, 0x3029}, {0x3031, 0x3035},
    {0x3040, 0x9FBF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF66, 0xFF9D}};
constexpr CharRange kPunctuationRanges[] = {
    {1, 4}, u'!', u'"', u'\'', u'(', u')', u',', u'-', u'.', u'/', u':', u';', u'?', u'[', u']',
    u'{', u'}', {0x0080, 0x0094}, 0x0096, 0x00B4, 0x00B8, {0x2010, 0x2013}, {0x2018, 0x201F},
    {0x2032, 0x2037}, {0x203C, 0x203E}, 0x2044, {0x3001, 0x3003}, 0x3005, {0x3009, 0x3011},
    {0x3014, 0x301B}, {0x301D, 0x301F}, {0xFE50, 0xFE5E}, 0xFE63, {0xFF01, 0xFF02},
    {0xFF07, 0xFF09}, 0xFF0C, {0xFF0E, 0xFF0F}, {0xFF1A, 0xFF1B}, 0xFF1F, 0xFF3B, 0xFF3D, 0xFF40,
    {0xFF5B, 0xFF5D}, {0xFF61, 0xFF65}, {0xFF9E, 0xFF9F}};
constexpr CharRange kConnectiveRanges[] = {6, u'\'', u',', u'-', u'.', u'/'};
constexpr CharRange kOpeningRanges[] = {
    1, 3, u'(', u'[', u'{', 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A,
    0xFF08, 0xFF3B, 0xFF5B, 0xFF62};
// Currency symbols and the numero sign, which stay with what follows them.
constexpr CharRange kPrefixRanges[] = {
    u'$', 0x0080, {0x00A2, 0x00A5}, {0x20A0, 0x20CF}, 0x2116, 0xFE69, 0xFF04, {0xFFE0, 0xFFE1},
    {0xFFE5, 0xFFE6}};
constexpr CharRange kSpaceRanges[] = {u' ', 0x3000};
// clang-format on

using ClassTable = std::array<uint8_t, 0x10000>;

constexpr void AddClass(ClassTable& table, std::span<const CharRange> ranges, CharClass flag) {
  for (const CharRange& range : ranges) {
    // The counter is wider than char16_t, which would wrap to 0 after 0xFFFF and never leave a
    // range that ends there.
    for (uint32_t character = range.first; character <= range.last; ++character) {
      table[character] |= flag;
    }
  }
}

// Units in no list, surrogates among them, have no bits. MayBreakBetween refuses a break between
// two such units, so a surrogate pair stays whole.
constexpr ClassTable kClasses = [] {
  ClassTable table{};
  AddClass(table, kAlphanumericRanges, kAlphanumeric);
  AddClass(table, kCjkRanges, kCjk);
  AddClass(table, kPunctuationRanges, kPunctuation);
  AddClass(table, kConnectiveRanges, kConnective);
  AddClass(table, kOpeningRanges, kOpening);
  AddClass(table, kPrefixRanges, kPrefix);
  AddClass(table, kSpaceRanges, kSpace);
  return table;
}();

bool Is(char16_t character, int classes) { return (kClasses[character] & classes) != 0; }

bool MayBreakBetween(char16_t previous, char16_t current) {
  if (Is(previous, kAlphanumeric) && Is(current, kAlphanumeric)) return false;
  if (Is(current, kSpace | kPunctuation)) return false;
  // Has to come before the next test: u'-' and u',' are punctuation too, and that test would allow
  // a break after them.
  if (Is(previous, kConnective) || Is(current, kConnective)) return false;
  // For a space between two letters, the test on current keeps the space on the first line and
  // this one allows the break after it.
  if (Is(previous, kSpace | kPunctuation)) return true;
  if (Is(previous, kPrefix)) return false;
  return Is(current, kPrefix | kCjk) || Is(previous, kCjk);
}

}  // namespace

bool BreakFinder::MayBreakBefore(char16_t previous, char16_t current) {
  if (after_opening_) {
    // In a(b the break may come before the bracket, although it is punctuation, but not after it.
    // Spaces and further openings keep the state, so ( (b holds together as well.
    after_opening_ = Is(current, kSpace | kOpening);
    return false;
  }
  after_opening_ = Is(current, kOpening);
  return after_opening_ || MayBreakBetween(previous, current);
}

}  // namespace text
