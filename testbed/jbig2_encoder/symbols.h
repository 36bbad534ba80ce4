// Text regions and symbol dictionaries.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "testbed/jbig2_encoder/regions.h"

namespace jbig2_encoder {

// The kinds of number. Those that a segment can choose a table for are in the order of its fields.
enum Field {
  kFirstS,
  kNextS,
  kStripT,
  kRefinedWidth,
  kRefinedHeight,
  kRefinedX,
  kRefinedY,
  kRefinementSize,
  kHeight,
  kWidth,
  kBitmapSize,
  kInstanceCount,
  kInstanceT,
  kIsRefined,
  kId,
  kExportRun,
};

// The number of a standard table or kUserTable, for each field that departs from the first choice.
using TableChoices = std::map<Field, int>;
inline constexpr int kUserTable = 0;

// The tables segments that a segment with these choices has to refer to, in order.
std::vector<Bytes> UserTables(const TableChoices& choices);

struct Instance {
  int id = 0;
  // Of the top left corner.
  Point at;
  std::optional<Picture> refined;
  // Where the symbol lies in the refined picture, apart from the centring that a text region adds.
  Point offset;
};

enum Corner { kBottomLeft, kTopLeft, kBottomRight, kTopRight };

struct Text {
  int width = 0;
  int height = 0;
  std::vector<Instance> instances;
  bool huffman = false;
  TableChoices tables;
  RefinementCoding refinement;
  int log_strip_size = 0;
  Corner corner = kTopLeft;
  bool transposed = false;
  Operator op = kOr;
  bool black = false;
  int s_offset = 0;
};

Region TextRegion(const Text& text, const std::vector<Picture>& symbols);

struct Symbol {
  Picture picture;
  // In a dictionary that aggregates: one part for a refinement, several to make up the picture.
  std::vector<Instance> parts;
};
// What `parts` give when they are drawn.
Symbol Aggregate(int width, int height, const std::vector<Instance>& parts,
                 const std::vector<Picture>& known);

struct BitmapContexts {
  Contexts generic;
  Contexts refinement;
};

struct Dictionary {
  std::vector<Picture> input;
  // Neighbours of one height form a class.
  std::vector<Symbol> symbols;
  // Empty: all the symbols are exported, the input ones too.
  std::vector<int> export_runs;
  bool huffman = false;
  bool uncompressed = false;
  TableChoices tables;
  GenericCoding generic;
  RefinementCoding refinement;
  // These go on from the state that they have, and are retained.
  BitmapContexts* shared_contexts = nullptr;
  bool reuses_contexts = false;
};

Bytes SymbolDictionary(const Dictionary& dictionary);

}  // namespace jbig2_encoder
