#include "updater/package_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/byte_order.h"
#include "updater/lzma_reader.h"

namespace updater {
namespace {

constexpr int32_t kHeaderSize = 28;
constexpr size_t kChecksumOffset = 8;
constexpr size_t kStreamLengthOffset = 16;
constexpr int32_t kBlockSize = 256 << 10;

// LZMA shrinks programs and libraries to between a half and a quarter of their size, texts to
// about a tenth, and what is compressed already (cabinets, installer packages, images) not at all,
// so a real package unpacks to a few times its size. Only filler such as long runs of one byte
// shrinks a hundredfold and more: a package that unpacks to more than that, beyond a floor that
// any disk has room for, is made to fill the disk.
constexpr uint64_t kMostUnpackedRatio = 100;
constexpr uint64_t kUnpackedFloor = 64 << 20;

// Reads forwards through a file and fails at its end.
class FileCursor {
 public:
  FileCursor(IKW_FileRead& file, int32_t offset)
      : file_(file), offset_(offset), length_(file.GetLength()) {}

  int32_t Remaining() const { return length_ - offset_; }

  bool Read(void* buffer, int32_t size) {
    if (size > Remaining() || (size > 0 && !file_.ReadAt(buffer, offset_, size))) return false;
    offset_ += size;
    return true;
  }

  template <class Number>
  std::optional<Number> ReadNumber() {
    uint8_t bytes[sizeof(Number)];
    if (!Read(bytes, sizeof(bytes))) return std::nullopt;
    return LoadLittleEndian<Number>(bytes);
  }

 private:
  IKW_FileRead& file_;
  int32_t offset_;
  const int32_t length_;
};

struct DirectoryEntry {
  std::string name;
  uint32_t size;
};

std::optional<uint32_t> ChecksumOfRest(FileCursor cursor) {
  std::vector<uint8_t> block;
  uint32_t crc = 0;
  while (cursor.Remaining() > 0) {
    block.resize(std::min(kBlockSize, cursor.Remaining()));
    if (!cursor.Read(block.data(), static_cast<int32_t>(block.size()))) return std::nullopt;
    crc = VzipChecksum(block, kVzipMagic, crc);
  }
  return crc;
}

std::optional<DirectoryEntry> ReadEntry(FileCursor& directory) {
  const auto name_length = directory.ReadNumber<uint16_t>();
  if (!name_length || *name_length > directory.Remaining()) return std::nullopt;
  std::string name(*name_length, '\0');
  if (!directory.Read(name.data(), *name_length)) return std::nullopt;
  const auto size = directory.ReadNumber<uint32_t>();
  if (!size) return std::nullopt;
  return DirectoryEntry{std::move(name), *size};
}

ExtractResult CopyEntry(const DirectoryEntry& entry, LzmaReader& data, PackageSink& sink) {
  if (!sink.BeginFile(entry.name)) return ExtractResult::kCannotWrite;
  for (size_t missing = entry.size; missing > 0;) {
    const auto bytes = data.Read(missing);
    if (!bytes || bytes->empty()) return ExtractResult::kDamaged;
    if (!sink.Write(*bytes)) return ExtractResult::kCannotWrite;
    missing -= bytes->size();
  }
  return sink.EndFile() ? ExtractResult::kExtracted : ExtractResult::kCannotWrite;
}

// The whole directory, which comes after the data.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(FileCursor directory) {
  const auto count = directory.ReadNumber<uint16_t>();
  if (!count) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  for (int i = 0; i < *count; ++i) {
    std::optional<DirectoryEntry> entry = ReadEntry(directory);
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

ExtractResult CopyEntries(IKW_FileRead& package, int32_t stream_length, PackageSink& sink) {
  const auto entries = ReadDirectory(FileCursor(package, kHeaderSize + stream_length));
  LzmaReader data(package, kHeaderSize, stream_length);
  if (!data || !entries) return ExtractResult::kDamaged;

  uint64_t declared = 0;
  for (const DirectoryEntry& entry : *entries) declared += entry.size;
  if (declared > MostUnpackedFrom(package.GetLength()) || !sink.HasRoomFor(declared)) {
    return ExtractResult::kTooLarge;
  }
  for (const DirectoryEntry& entry : *entries) {
    const ExtractResult result = CopyEntry(entry, data, sink);
    if (result != ExtractResult::kExtracted) return result;
  }
  return ExtractResult::kExtracted;
}

}  // namespace

ExtractResult ReadPackage(IKW_FileRead& package, PackageSink& sink) {
  FileCursor cursor(package, 0);
  uint8_t header[kHeaderSize];
  if (!cursor.Read(header, kHeaderSize) || LoadLittleEndian<uint32_t>(header) != kVzipMagic) {
    return ExtractResult::kNoPackage;
  }

  const std::optional<uint32_t> checksum = ChecksumOfRest(cursor);
  if (!checksum) return ExtractResult::kCannotRead;
  if (*checksum != LoadLittleEndian<uint32_t>(header + kChecksumOffset)) {
    return ExtractResult::kBadChecksum;
  }

  const auto stream_length = LoadLittleEndian<int32_t>(header + kStreamLengthOffset);
  if (stream_length < 0 || stream_length > cursor.Remaining()) return ExtractResult::kDamaged;
  return CopyEntries(package, stream_length, sink);
}

uint64_t MostUnpackedFrom(uint64_t package_size) {
  return std::max(package_size * kMostUnpackedRatio, kUnpackedFloor);
}

VzipCrcTable MakeVzipCrcTable(uint32_t polynomial) {
  VzipCrcTable table;
  for (uint32_t i = 0; i < table.size(); ++i) {
    uint32_t entry = i << 24;
    for (int bit = 0; bit < 8; ++bit) entry = (entry << 1) ^ (entry >> 31 ? polynomial : 0);
    table[i] = entry;
  }
  return table;
}

// Table k holds the CRC of each byte followed by k zero bytes, which takes in eight bytes with
// eight independent lookups instead of one after the other.
uint32_t VzipChecksum(std::span<const uint8_t> bytes, uint32_t polynomial, uint32_t crc) {
  constexpr size_t kStep = 8;
  std::array<VzipCrcTable, kStep> tables;
  tables[0] = MakeVzipCrcTable(polynomial);
  for (size_t k = 1; k < kStep; ++k) {
    for (size_t i = 0; i < tables[k].size(); ++i) {
      tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    }
  }
  const auto lookup = [&](size_t table, uint32_t word, int byte) {
    return tables[table][static_cast<uint8_t>(word >> (24 - 8 * byte))];
  };
  size_t at = 0;
  for (; at + kStep <= bytes.size(); at += kStep) {
    const uint32_t high = crc ^ LoadBigEndian<uint32_t>(&bytes[at]);
    const uint32_t low = LoadBigEndian<uint32_t>(&bytes[at + 4]);
    crc = lookup(7, high, 0) ^ lookup(6, high, 1) ^ lookup(5, high, 2) ^ lookup(4, high, 3) ^
          lookup(3, low, 0) ^ lookup(2, low, 1) ^ lookup(1, low, 2) ^ lookup(0, low, 3);
  }
  for (const uint8_t byte : bytes.subspan(at)) crc = (crc << 8) ^ tables[0][(crc >> 24) ^ byte];
  return crc;
}

}  // namespace updater
