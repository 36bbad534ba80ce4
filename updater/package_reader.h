// The ".vzip" package: a header, one LZMA stream with the data of all files, and a directory of
// their names and sizes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/checked_math.h"
#include "core/stream.h"

namespace updater {

// Also the polynomial of the checksum.
inline constexpr uint32_t kVzipMagic = 0x19780625;

enum class ExtractResult {
  kExtracted = 1,
  kCannotWrite = 0,  // an entry's name is refused, or its file cannot be written
  kNoPackage = -1,
  kBadChecksum = -2,
  kCannotRead = -3,
  kDamaged = -4,
  kTooLarge = -5,  // the files declare more than the target has room for or the package can hold
};

// Takes the files of a package, one after the other. False ends the unpacking.
class PackageSink {
 public:
  virtual ~PackageSink() = default;
  // Asked once, before the first file, with the sum of the sizes that the files declare.
  virtual bool HasRoomFor(uint64_t bytes) = 0;
  // The name is in the thread's ANSI code page and has not been checked in any way.
  virtual bool BeginFile(std::string_view name) = 0;
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual bool EndFile() = 0;
};

// The longest package file that can be read: the core's streams end there.
inline constexpr uint64_t kLargestPackage = kMaxSize;

// Checks the package as a whole, then streams its files to the sink, each exactly as long as it
// declares. Nothing is written for a package whose files declare more than MostUnpackedFrom() its
// size.
ExtractResult ReadPackage(IKW_FileRead& package, PackageSink& sink);

// The most that a package of `package_size` bytes may unpack to.
uint64_t MostUnpackedFrom(uint64_t package_size);

using VzipCrcTable = std::array<uint32_t, 256>;
VzipCrcTable MakeVzipCrcTable(uint32_t polynomial);
// A CRC with the most significant bit first and no final inversion; `crc` continues an earlier one.
uint32_t VzipChecksum(std::span<const uint8_t> bytes, uint32_t polynomial, uint32_t crc = 0);

}  // namespace updater
