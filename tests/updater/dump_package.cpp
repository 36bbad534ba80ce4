// Usage: dump_package PACKAGE [ROOM]
// Prints each file of the package as "NAME=CONTENTS;", then the reader's result. ROOM is the
// number of bytes that there is room for; without it there is no limit.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/file_stream.h"
#include "updater/package_reader.h"

namespace {

class PrintingSink final : public updater::PackageSink {
 public:
  explicit PrintingSink(uint64_t room) : room_(room) {}

  bool HasRoomFor(uint64_t bytes) override { return bytes <= room_; }
  bool BeginFile(std::string_view name) override {
    return Print(name) && Print(std::string_view("="));
  }
  bool Write(std::span<const uint8_t> bytes) override { return Print(bytes); }
  bool EndFile() override { return Print(std::string_view(";")); }

 private:
  static bool Print(auto bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  }

  const uint64_t room_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto package = argc == 2 || argc == 3 ? OpenFileForReading(argv[1]) : nullptr;
  if (!package) return 2;
  PrintingSink sink(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : UINT64_MAX);
  std::printf("\n%d", static_cast<int>(updater::ReadPackage(*package, sink)));
}
