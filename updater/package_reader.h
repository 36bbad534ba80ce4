// The ".vzip" package: a header, one LZMA stream with the data of all files, and a directory of
// their names and sizes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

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
};

// Takes the files of a package, one after the other. False ends the unpacking.
class PackageSink {
 public:
  virtual ~PackageSink() = default;
  // The name is in the thread's ANSI code page and has not been checked in any way.
  virtual bool BeginFile(std::string_view name) = 0;
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual bool EndFile() = 0;
};

// Checks the package as a whole, then streams its files to the sink.
ExtractResult ReadPackage(IKW_FileRead& package, PackageSink& sink);

using VzipCrcTable = std::array<uint32_t, 256>;
VzipCrcTable MakeVzipCrcTable(uint32_t polynomial);
// A CRC with the most significant bit first and no final inversion; `crc` continues an earlier one.
uint32_t VzipChecksum(std::span<const uint8_t> bytes, uint32_t polynomial, uint32_t crc = 0);

}  // namespace updater
