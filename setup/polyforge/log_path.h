// Which paths the installer engine's log may have. The log is made by this program and held until
// the engine has ended, and the engine then opens it by its path: so the path must name one plain
// file that can be made, and name the same file for both, whatever either does to it.
#pragma once

#include <string_view>

namespace polyforge {

// `full_path` is a full path as the system's own path resolution gives it. True when it lies on a
// drive or a server's share and each name below that is one that a file or folder can have and
// keep: no stream (a colon), no device (NUL, CON, COM1.log and the like, which the system finds in
// every folder), no name that the system would change (a final dot or space), and a file's name at
// the end. A path into the device namespace ("\\.\", "\\?\") is none of these.
bool CanHoldLogAt(std::wstring_view full_path);

}  // namespace polyforge
