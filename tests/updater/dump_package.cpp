// Usage: dump_package PACKAGE
// Prints each file of the package as "NAME=CONTENTS;", then the reader's result.
#include <cstdio>
#include <string_view>

#include "core/file_stream.h"
#include "updater/package_reader.h"

namespace {

class PrintingSink final : public updater::PackageSink {
 public:
  bool BeginFile(std::string_view name) override {
    return Print(name) && Print(std::string_view("="));
  }
  bool Write(std::span<const uint8_t> bytes) override { return Print(bytes); }
  bool EndFile() override { return Print(std::string_view(";")); }

 private:
  static bool Print(auto bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto package = argc == 2 ? OpenFileForReading(argv[1]) : nullptr;
  if (!package) return 2;
  PrintingSink sink;
  std::printf("\n%d", static_cast<int>(updater::ReadPackage(*package, sink)));
}
