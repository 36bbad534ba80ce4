#include "testbed/editor/fonts/truetype_subset.h"

#include <bit>
#include <cstdint>
#include <map>
#include <vector>

namespace editor::fonts {
namespace {

constexpr uint32_t kTrueTypeVersion = 0x10000;
constexpr uint32_t kFileChecksum = 0xB1B0AFBA;
constexpr size_t kHeaderSize = 12;
constexpr size_t kDirectoryEntrySize = 16;
constexpr size_t kGlyphHeaderSize = 10;
constexpr size_t kChecksumAdjustmentOffset = 8;  // In "head".
constexpr size_t kLocaFormatOffset = 50;         // In "head".
constexpr size_t kGlyphCountOffset = 4;          // In "maxp".

enum ComponentFlags : uint32_t {
  kWordArguments = 0x01,
  kScale = 0x08,
  kMoreComponents = 0x20,
  kXyScale = 0x40,
  kTwoByTwo = 0x80,
};

uint32_t Read(std::string_view bytes, size_t offset, size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value = value << 8 | uint8_t(bytes.at(offset + i));
  return value;
}

std::string BigEndian(size_t value, size_t size) {
  std::string bytes;
  while (size-- > 0) bytes += static_cast<char>(value >> 8 * size);
  return bytes;
}

void PadToWord(std::string& bytes) { bytes.resize((bytes.size() + 3) / 4 * 4); }

uint32_t Checksum(std::string_view padded) {
  uint32_t sum = 0;
  for (size_t at = 0; at < padded.size(); at += 4) sum += Read(padded, at, 4);
  return sum;
}

std::vector<int> ComponentsOf(std::string_view glyph) {
  std::vector<int> components;
  if (glyph.empty() || static_cast<int16_t>(Read(glyph, 0, 2)) >= 0) return components;
  uint32_t flags = kMoreComponents;
  for (size_t at = kGlyphHeaderSize; flags & kMoreComponents;) {
    flags = Read(glyph, at, 2);
    components.push_back(static_cast<int>(Read(glyph, at + 2, 2)));
    at += (flags & kWordArguments) ? 8 : 6;
    at += (flags & kScale) ? 2 : (flags & kXyScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
  }
  return components;
}

// The outlines of a font by glyph index.
class Outlines {
 public:
  explicit Outlines(const Face& face)
      : data_(face.Table("glyf")),
        offsets_(face.Table("loca")),
        long_offsets_(Read(face.Table("head"), kLocaFormatOffset, 2) != 0) {}

  std::string_view operator[](size_t glyph) const {
    return std::string_view(data_).substr(Offset(glyph), Offset(glyph + 1) - Offset(glyph));
  }

 private:
  size_t Offset(size_t glyph) const {
    return long_offsets_ ? Read(offsets_, 4 * glyph, 4) : 2 * Read(offsets_, 2 * glyph, 2);
  }

  std::string data_;
  std::string offsets_;
  bool long_offsets_;
};

void AddComponents(const Outlines& outlines, std::set<int>& glyphs) {
  std::vector<int> unvisited(glyphs.begin(), glyphs.end());
  while (!unvisited.empty()) {
    const std::vector<int> components = ComponentsOf(outlines[unvisited.back()]);
    unvisited.pop_back();
    for (const int component : components) {
      if (glyphs.insert(component).second) unvisited.push_back(component);
    }
  }
}

std::string Assemble(std::map<std::string, std::string> tables) {
  const size_t search_count = std::bit_floor(tables.size());
  std::string file = BigEndian(kTrueTypeVersion, 4) + BigEndian(tables.size(), 2) +
                     BigEndian(search_count * kDirectoryEntrySize, 2) +
                     BigEndian(std::countr_zero(search_count), 2) +
                     BigEndian((tables.size() - search_count) * kDirectoryEntrySize, 2);
  tables.at("head").replace(kChecksumAdjustmentOffset, 4, BigEndian(0, 4));
  std::string body;
  size_t head_offset = 0;
  for (auto& [tag, table] : tables) {
    const size_t offset = kHeaderSize + tables.size() * kDirectoryEntrySize + body.size();
    const size_t size = table.size();
    if (tag == "head") head_offset = offset;
    PadToWord(table);
    file += tag + BigEndian(Checksum(table), 4) + BigEndian(offset, 4) + BigEndian(size, 4);
    body += table;
  }
  file += body;
  const uint32_t adjustment = kFileChecksum - Checksum(file);
  return file.replace(head_offset + kChecksumAdjustmentOffset, 4, BigEndian(adjustment, 4));
}

}  // namespace

std::string SubsetTrueType(const Face& face, std::set<int> glyphs) {
  const Outlines outlines(face);
  glyphs.insert(0);
  AddComponents(outlines, glyphs);

  std::map<std::string, std::string> tables;
  for (const char* tag : {"cvt ", "fpgm", "head", "hhea", "hmtx", "maxp", "prep"}) {
    if (std::string table = face.Table(tag); !table.empty()) tables[tag] = std::move(table);
  }
  tables.at("head").replace(kLocaFormatOffset, 2, BigEndian(1, 2));

  std::string& data = tables["glyf"];
  std::string& offsets = tables["loca"];
  const auto glyph_count = static_cast<int>(Read(tables.at("maxp"), kGlyphCountOffset, 2));
  for (int glyph = 0; glyph <= glyph_count; ++glyph) {
    offsets += BigEndian(data.size(), 4);
    if (glyphs.contains(glyph)) data += outlines[glyph];
    PadToWord(data);
  }
  return Assemble(std::move(tables));
}

}  // namespace editor::fonts
