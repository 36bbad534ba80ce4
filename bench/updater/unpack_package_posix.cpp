// Usage: unpack_package PACKAGE FOLDER
// Unpacks with the updater's reader into plain files, and prints the process's peak memory in
// bytes: the Windows program's work without Wine, to time beside a decoder that runs natively.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/file_stream.h"
#include "updater/package_reader.h"

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// The package is the benchmark's own, so its names need no checking.
class FolderSink final : public updater::PackageSink {
 public:
  explicit FolderSink(std::string folder) : folder_(std::move(folder)) {}

  bool HasRoomFor(uint64_t bytes) override {
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(folder_, error);
    return !error && bytes <= space.available;
  }

  bool BeginFile(std::string_view name) override {
    file_.reset(std::fopen((folder_ + "/" + std::string(name)).c_str(), "wb"));
    return file_ != nullptr;
  }
  bool Write(std::span<const uint8_t> bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
  }
  bool EndFile() override { return std::fclose(file_.release()) == 0; }

 private:
  const std::string folder_;
  File file_{nullptr, &std::fclose};
};

// The peak of this program's own memory; getrusage would also count what the process had before it
// started this program.
std::optional<size_t> PeakMemory() {
  std::ifstream status("/proc/self/status");
  constexpr size_t kKilobyte = 1024;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * kKilobyte;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const auto package = argc == 3 ? OpenFileForReading(argv[1]) : nullptr;
  if (!package) return 1;
  FolderSink sink(argv[2]);
  if (updater::ReadPackage(*package, sink) != updater::ExtractResult::kExtracted) return 1;
  const std::optional<size_t> peak = PeakMemory();
  if (!peak) return 1;
  std::printf("%zu\n", *peak);
  return 0;
}
