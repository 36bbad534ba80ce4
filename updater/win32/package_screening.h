// What may be in an unpacked package. Windows loads libraries from a program's folder first, and
// installers run or unpack what lies beside them, so a signed installer vouches for itself only and
// a package is judged as a whole:
// - what is started must carry the publisher's signature;
// - when an installer package is among what is started, every patch, transform and cabinet must
//   carry the publisher's signature too, since they change what the publisher's package does;
// - any other program, library, cabinet, installer package, patch or transform must carry a valid
//   signature that the system trusts, whoever made it;
// - a transform that fails is left out, since the installer can do without it, unless it is the
//   one that the installer engine is given;
// - other files are data and need no signature.
// The folder is the elevated step's own. Each file is opened through the held folder without
// following links, and judged and then held against writing, renaming and deleting until the last
// entry has ended, so that what runs is the very copy that was judged. A link of any kind, a
// folder, or a file with a second name refuses the package.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/unique_handle.h"
#include "updater/setup_command.h"
#include "updater/step_protocol.h"

namespace updater {

class ScreenedPackage {
 public:
  // Holds every file of the unpacked package in `folder`, whose full path is `path`.
  ScreenedPackage(HANDLE folder, const std::wstring& path);
  ScreenedPackage(const ScreenedPackage&) = delete;
  ScreenedPackage& operator=(const ScreenedPackage&) = delete;

  // The contents of a held file, read through its handle; empty when there is no such file or it
  // has more than `limit` bytes.
  std::string Read(const std::wstring& name, uint32_t limit) const;

  // Judges every file, given the entries that will be started and the transform that the installer
  // engine will be given, which is never left out. A refusal is final.
  void Judge(std::span<const _SetupInfo> entries, std::wstring_view given_transform);
  // Refuses the package unless its "Setup.xml" (given as read through Read()) lists the plan's
  // entries, in its order and with its parameters, each of their files has the plan's digest, the
  // plan's transform is there with its digest, and the other files are those that the plan fixes,
  // no more and no fewer, under the same names and with the same contents. Before Judge(), which
  // may leave a transform out.
  void CheckPlan(const StepPlan& plan, std::string_view setup_list);
  // Looks again, as the last thing before something is started: a folder that holds anything but
  // what passed, or a file that has gained a name, is refused.
  void CheckUnchanged();

  // Set once the package is refused: the name of the file that broke the rule, or empty when the
  // folder itself could not be listed or its other files are not the plan's.
  const std::optional<std::wstring>& refusal() const { return refusal_; }
  // True for a file that passed, given by its path.
  bool Passed(const std::wstring& path) const;

 private:
  void Refuse(std::wstring file);
  // Of a held file given by its name; empty for none.
  std::wstring Digest(const std::wstring& name) const;

  const HANDLE folder_;
  // The full path, without a final backslash.
  const std::wstring path_;
  struct HeldFile {
    std::wstring name;
    platform::UniqueFile file;
  };

  // By the name in upper case; each file is held from the first look until the end.
  std::map<std::wstring, HeldFile> files_;
  std::optional<std::wstring> refusal_;
};

}  // namespace updater
