/*
 * Keeps the lines of the standard Huffman tables as constants and turns a set into a decoding
 * table when it is first asked for. The value of StandardTable is the index into both the constant
 * list and the cache. A compile-time check proves each set complete, so a wrong number that breaks
 * the codes or ranges stops the build. The cache hands out pointers into itself, so they last no
 * longer than it does.
 */
#include "codec/jbig2/standard_tables.h"

#include <algorithm>

namespace codec::jbig2 {
namespace {

using Line = KW_Jbig2HuffmanLine;

// A line gives the length of its prefix code, the number of extra bits and the lowest value it
// covers: {2, 8, 16} is a two-bit code with eight more bits for 16 to 271. The open lower and
// upper ranges come last. A prefix length of 0 means that the line has no code.
constexpr Line kLinesB1[] = {{1, 4, 0}, {2, 8, 16}, {3, 16, 272}, {0, 32, -1}, {3, 32, 65808}};
// The out-of-band line follows the two open ranges. It has a code but stands for no number, so its
// zeros are not a range.
constexpr Line kLinesB2[] = {{1, 0, 0},  {2, 0, 1},   {3, 0, 2},   {4, 3, 3},
                             {5, 6, 11}, {0, 32, -1}, {6, 32, 75}, {6, 0, 0}};
constexpr Line kLinesB3[] = {{8, 8, -256}, {1, 0, 0},     {2, 0, 1},   {3, 0, 2}, {4, 3, 3},
                             {5, 6, 11},   {8, 32, -257}, {7, 32, 75}, {6, 0, 0}};
constexpr Line kLinesB4[] = {{1, 0, 1},  {2, 0, 2},  {3, 0, 3},  {4, 3, 4},
                             {5, 6, 12}, {0, 32, 0}, {5, 32, 76}};
constexpr Line kLinesB5[] = {{7, 8, -255}, {1, 0, 1},  {2, 0, 2},     {3, 0, 3},
                             {4, 3, 4},    {5, 6, 12}, {7, 32, -256}, {6, 32, 76}};
constexpr Line kLinesB6[] = {{5, 10, -2048}, {4, 9, -1024}, {4, 8, -512}, {4, 7, -256},
                             {5, 6, -128},   {5, 5, -64},   {4, 5, -32},  {2, 7, 0},
                             {3, 7, 128},    {3, 8, 256},   {4, 9, 512},  {4, 10, 1024},
                             {6, 32, -2049}, {6, 32, 2048}};
constexpr Line kLinesB7[] = {{4, 9, -1024}, {3, 8, -512},   {4, 7, -256}, {5, 6, -128},
                             {5, 5, -64},   {4, 5, -32},    {4, 5, 0},    {5, 5, 32},
                             {5, 6, 64},    {4, 7, 128},    {3, 8, 256},  {3, 9, 512},
                             {3, 10, 1024}, {5, 32, -1025}, {5, 32, 2048}};
constexpr Line kLinesB8[] = {
    {8, 3, -15}, {9, 1, -7},  {8, 1, -5},  {9, 0, -3},   {7, 0, -2},   {4, 0, -1},    {2, 1, 0},
    {5, 0, 2},   {6, 0, 3},   {3, 4, 4},   {6, 1, 20},   {4, 4, 22},   {4, 5, 38},    {5, 6, 70},
    {5, 7, 134}, {6, 7, 262}, {7, 8, 390}, {6, 10, 646}, {9, 32, -16}, {9, 32, 1670}, {2, 0, 0}};
constexpr Line kLinesB9[] = {{8, 4, -31},   {9, 2, -15}, {8, 2, -11}, {9, 1, -7},    {7, 1, -5},
                             {4, 1, -3},    {3, 1, -1},  {3, 1, 1},   {5, 1, 3},     {6, 1, 5},
                             {3, 5, 7},     {6, 2, 39},  {4, 5, 43},  {4, 6, 75},    {5, 7, 139},
                             {5, 8, 267},   {6, 8, 523}, {7, 9, 779}, {6, 11, 1291}, {9, 32, -32},
                             {9, 32, 3339}, {2, 0, 0}};
constexpr Line kLinesB10[] = {
    {7, 4, -21},  {8, 0, -5},    {7, 0, -4},  {5, 0, -3},  {2, 2, -2},    {5, 0, 2},
    {6, 0, 3},    {7, 0, 4},     {8, 0, 5},   {2, 6, 6},   {5, 5, 70},    {6, 5, 102},
    {6, 6, 134},  {6, 7, 198},   {6, 8, 326}, {6, 9, 582}, {6, 10, 1094}, {7, 11, 2118},
    {8, 32, -22}, {8, 32, 4166}, {2, 0, 0}};
constexpr Line kLinesB11[] = {{1, 0, 1},  {2, 1, 2},  {4, 0, 4},  {4, 1, 5},   {5, 1, 7},
                              {5, 2, 9},  {6, 2, 13}, {7, 2, 17}, {7, 3, 21},  {7, 4, 29},
                              {7, 5, 45}, {7, 6, 77}, {0, 32, 0}, {7, 32, 141}};
constexpr Line kLinesB12[] = {{1, 0, 1},  {2, 0, 2},  {3, 1, 3},  {5, 0, 5},  {5, 1, 6},
                              {6, 1, 8},  {7, 0, 10}, {7, 1, 11}, {7, 2, 13}, {7, 3, 17},
                              {7, 4, 25}, {8, 5, 41}, {0, 32, 0}, {8, 32, 73}};
constexpr Line kLinesB13[] = {{1, 0, 1},  {3, 0, 2},  {4, 0, 3},  {5, 0, 4},   {4, 1, 5},
                              {3, 3, 7},  {6, 1, 15}, {6, 2, 17}, {6, 3, 21},  {6, 4, 29},
                              {6, 5, 45}, {7, 6, 77}, {0, 32, 0}, {7, 32, 141}};
constexpr Line kLinesB14[] = {{3, 0, -2}, {3, 0, -1},  {1, 0, 0}, {3, 0, 1},
                              {3, 0, 2},  {0, 32, -3}, {0, 32, 3}};
constexpr Line kLinesB15[] = {{7, 4, -24}, {6, 2, -8},   {5, 1, -4}, {4, 0, -2}, {3, 0, -1},
                              {1, 0, 0},   {3, 0, 1},    {4, 0, 2},  {5, 1, 3},  {6, 2, 5},
                              {7, 4, 9},   {7, 32, -25}, {7, 32, 25}};

// The order must be that of StandardTable. The check below would not notice two complete tables
// that are swapped.
constexpr StandardTableLines kTables[kStandardTableCount] = {
    {kLinesB1},  {kLinesB2, true}, {kLinesB3, true}, {kLinesB4},       {kLinesB5},
    {kLinesB6},  {kLinesB7},       {kLinesB8, true}, {kLinesB9, true}, {kLinesB10, true},
    {kLinesB11}, {kLinesB12},      {kLinesB13},      {kLinesB14},      {kLinesB15}};

// Every sequence of bits starts with exactly one code, and the ranges leave no gap.
constexpr bool IsComplete(const StandardTableLines& table) {
  // Sums the share of the code space that each prefix takes. In Table B.1 the lengths 1, 2, 3 and
  // 3 take 1/2, 1/4, 1/8 and 1/8, which fills it exactly.
  uint64_t code_space = 0;
  for (const Line& line : table.lines) {
    if (line.prefix_length != 0)
      code_space += uint64_t{1} << (kMaxPrefixLength - line.prefix_length);
  }
  // The open lower range runs down from its range_low, so the first bounded line must start one
  // above. For Table B.1 the starts are -1 + 1 = 0, then 16, 272 and 65808, where the open upper
  // range takes over.
  const size_t lower_range = table.lines.size() - (table.has_out_of_band ? 3 : 2);
  int32_t next = table.lines[lower_range].range_low + 1;
  // The open ranges stay out of this loop, as shifting 1 by their length of 32 would be undefined.
  for (const Line& line : table.lines.first(lower_range)) {
    if (line.range_low != next) return false;
    next += 1 << line.range_length;
  }
  return code_space == uint64_t{1} << kMaxPrefixLength &&
         table.lines[lower_range + 1].range_low == next;
}
static_assert(std::ranges::all_of(kTables, IsComplete));

}  // namespace

StandardTableLines LinesOf(StandardTable table) { return kTables[static_cast<size_t>(table)]; }

const KW_Jbig2HuffmanTable* StandardTableCache::Get(StandardTable table) {
  std::optional<KW_Jbig2HuffmanTable>& built = tables_[static_cast<size_t>(table)];
  if (!built) {
    const auto [lines, has_out_of_band] = LinesOf(table);
    // A failed build leaves the slot empty, so a later call tries again.
    built = KW_Jbig2HuffmanTable::FromLines(module_, lines, has_out_of_band);
  }
  return built ? &*built : nullptr;
}

}  // namespace codec::jbig2
