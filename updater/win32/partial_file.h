#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/unique_handle.h"

namespace updater {

// A file that is written beside its target and replaces it only when complete. Until then the
// system deletes it on closing, so that nothing stays even when the process ends early.
class PartialFile {
 public:
  explicit PartialFile(std::wstring target);

  // False when the file could not be created; GetLastError() tells why, as it does below.
  explicit operator bool() const { return static_cast<bool>(file_); }
  bool Write(std::span<const std::byte> bytes);
  // Everything written so far.
  std::optional<std::string> ReadBack();
  bool Commit();

 private:
  bool SetDeleteOnClose(bool enabled);

  const std::wstring target_;
  std::wstring path_;
  platform::UniqueFile file_;
};

}  // namespace updater
