/*
 * Hands a copy of the input to ReadPackage as a stream in memory, after storing a matching
 * checksum in it. CopyingSink receives what is unpacked and refuses file names that
 * IsContainedPath rejects. Its buffer is not emptied between files, so the output limit applies to
 * their sum.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_order.h"
#include "core/memory_stream.h"
#include "updater/package_reader.h"
#include "updater/paths.h"

namespace {

constexpr size_t kChecksumOffset = 8;
constexpr size_t kHeaderSize = 28;
// A few bytes can really decode to gigabytes.
constexpr size_t kOutputLimit = 1 << 20;

class CopyingSink final : public updater::PackageSink {
 public:
  bool HasRoomFor(uint64_t) override { return true; }
  bool BeginFile(std::string_view name) override {
    return updater::IsContainedPath(std::wstring(name.begin(), name.end()));
  }
  bool Write(std::span<const uint8_t> bytes) override {
    output_.insert(output_.end(), bytes.begin(), bytes.end());
    return output_.size() < kOutputLimit;
  }
  bool EndFile() override { return true; }

 private:
  std::vector<uint8_t> output_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> package(data, data + size);
  // An attacker can compute the checksum, so the fuzzer need not guess it.
  if (size >= kHeaderSize) {
    // An input of exactly 28 bytes has an empty body, which is summed as well; a shorter one is
    // passed on unchanged.
    StoreLittleEndian(
        &package[kChecksumOffset],
        updater::VzipChecksum(std::span(package).subspan(kHeaderSize), updater::kVzipMagic));
  }
  CKW_MemoryStream stream(package.data(), static_cast<int32_t>(size), false, nullptr);
  CopyingSink sink;
  updater::ReadPackage(stream, sink);
  return 0;
}
