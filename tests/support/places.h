// Where a test finds its files, and where it may put some.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

std::filesystem::path SourceFolder();
// The programs and libraries of the preset under test.
std::filesystem::path BinFolder();
// The x64 programs and libraries of the same source tree, for what loads into 64-bit processes
// only.
std::filesystem::path X64BinFolder();
// Reference files made elsewhere. The folder may be absent; a test that needs it then skips.
std::filesystem::path CorpusFolder();

// Both throw when they fail.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// A new, empty folder that goes away with its contents.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace test
