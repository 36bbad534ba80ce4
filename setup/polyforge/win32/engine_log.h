// The installer engine's verbose log. The engine writes it as administrator (and as SYSTEM) after
// opening it by its path, often in the user's temporary folder or a folder that the command line
// names. So this program makes the file first, new and with rights of its own, and holds it with
// every folder above it until the engine has ended: then the path names this file and no other,
// and no one but administrators can change it, rename it, or make it or a folder on its way a link.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace polyforge {

class EngineLog {
 public:
  // Makes the log at the full path `path`, and any missing folder above it. Nothing when the path
  // names no plain file that can be made and held (a stream, a device, a folder, a name that the
  // system would change), holds a quote, or meets a link on its way, or when the file cannot be
  // made. A file that has the name already is replaced, never written through: the engine writes
  // its log anew, and the name may be one of several that someone else's file has.
  static std::optional<EngineLog> Make(const std::wstring& path);

 private:
  EngineLog() = default;

  std::vector<platform::UniqueHandle> folders_;
  platform::UniqueHandle file_;
};

}  // namespace polyforge
