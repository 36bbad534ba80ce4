#include "tests/support/places.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test {
namespace {

namespace fs = std::filesystem;

fs::path FolderFromEnvironment(const char* variable) {
  const char* folder = std::getenv(variable);
  if (!folder) throw std::runtime_error(std::string(variable) + " is not set; use scripts/test");
  // Wine shows the host's file system as drive Z.
  const std::string drive = fs::path::preferred_separator == '/' ? "" : "Z:";
  return fs::path(drive + folder).make_preferred();
}

}  // namespace

fs::path SourceFolder() { return FolderFromEnvironment("TESSELO_ROOT"); }
fs::path BinFolder() { return FolderFromEnvironment("TESSELO_BIN"); }
fs::path X64BinFolder() { return FolderFromEnvironment("TESSELO_X64_BIN"); }
fs::path CorpusFolder() { return FolderFromEnvironment("TESSELO_CORPUS"); }

std::string ReadBytes(const fs::path& file) {
  const std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  if (!(out << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

ScratchFolder::ScratchFolder() {
  std::random_device random;
  do {
    path_ = fs::temp_directory_path() / ("tesselo-" + std::to_string(random()));
  } while (!fs::create_directory(path_));
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace test
