// The updater's folders and files, and temporary ones that go away with their owner.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace updater {

// Creates the folder with every missing parent; false for an empty path and on failure.
bool CreateFolderPath(const std::wstring& path);
// True when the folder is gone. A junction is removed, never entered.
bool DeleteFolderTreeOf(const std::wstring& folder);
// The temporary folder, else the running program's; with a final backslash.
std::wstring GetWorkFolder();

// The contents of a file from outside; empty when it cannot be read or has more than `limit` bytes.
std::string ReadDocument(const std::wstring& path, uint32_t limit);

// Deletes a file at the end of its own life.
class TemporaryFile {
 public:
  // A new, empty file in the work folder, named by the system after the first three characters of
  // `prefix`. The path is empty on failure.
  static TemporaryFile Create(const wchar_t* prefix);

  TemporaryFile() = default;
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  TemporaryFile(TemporaryFile&& other) noexcept : path_(other.Release()) {}
  TemporaryFile& operator=(TemporaryFile other) noexcept {
    path_.swap(other.path_);
    return *this;
  }
  ~TemporaryFile();

  const std::wstring& path() const { return path_; }
  // Lets the file stay.
  std::wstring Release() { return std::exchange(path_, {}); }

 private:
  std::wstring path_;
};

// A new folder in the work folder, deleted with its contents. The path is empty on failure.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const wchar_t* prefix);
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() { Delete(); }

  const std::wstring& path() const { return path_; }
  void Delete();

 private:
  std::wstring path_;
};

}  // namespace updater
