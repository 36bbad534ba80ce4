#pragma once

#include <array>
#include <optional>
#include <span>

#include "codec/jbig2/huffman_table.h"

namespace codec::jbig2 {

// T.88 Tables B.1 to B.15.
enum class StandardTable : uint8_t {
  kB1,
  kB2,
  kB3,
  kB4,
  kB5,
  kB6,
  kB7,
  kB8,
  kB9,
  kB10,
  kB11,
  kB12,
  kB13,
  kB14,
  kB15
};
inline constexpr size_t kStandardTableCount = 15;

struct StandardTableLines {
  std::span<const KW_Jbig2HuffmanLine> lines;
  bool has_out_of_band = false;
};
StandardTableLines LinesOf(StandardTable table);

// Builds each standard table when it is first needed.
class StandardTableCache {
 public:
  explicit StandardTableCache(CJBig2_Module& module) : module_(module) {}

  // Null without memory.
  const KW_Jbig2HuffmanTable* Get(StandardTable table);

 private:
  CJBig2_Module& module_;
  std::array<std::optional<KW_Jbig2HuffmanTable>, kStandardTableCount> tables_;
};

}  // namespace codec::jbig2
