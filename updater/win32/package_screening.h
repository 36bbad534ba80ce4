// What may be in an unpacked package. Windows loads libraries from a program's folder first, and
// installers run or unpack what lies beside them, so a signed installer vouches for itself only and
// a package is judged as a whole:
// - what is started must carry the publisher's signature;
// - any other program, library, cabinet, installer package, patch or transform must carry a valid
//   signature that the system trusts, whoever made it; a transform that fails is left out, since
//   the installer can do without it;
// - other files are data and need no signature.
// Every file is held against writing, and the folder is sealed, until the last entry has ended.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/sealed_folder.h"
#include "platform/unique_handle.h"
#include "updater/setup_command.h"

namespace updater {

class ScreenedPackage {
 public:
  // Holds every file of the unpacked package in `folder`, whose contents then cannot change.
  explicit ScreenedPackage(const std::wstring& folder);
  ScreenedPackage(const ScreenedPackage&) = delete;
  ScreenedPackage& operator=(const ScreenedPackage&) = delete;

  // Judges every file, given the entries that will be started, then seals the folder. A refusal is
  // final.
  void Judge(std::span<const _SetupInfo> entries);
  // Looks again, as the last thing before something is started: a folder that holds anything but
  // what passed is refused.
  void CheckUnchanged();

  // Set once the package is refused: the name of the file that broke the rule, or empty when the
  // folder itself could not be listed or sealed.
  const std::optional<std::wstring>& refusal() const { return refusal_; }
  // True for a file that passed, given by its path.
  bool Passed(const std::wstring& path) const;

 private:
  void Refuse(std::wstring file);

  // The full path, without a final backslash.
  const std::wstring folder_;
  platform::FolderSeal seal_;
  struct HeldFile {
    std::wstring name;
    platform::UniqueFile file;
  };

  // By the name in upper case; each file is held from the first look until the end.
  std::map<std::wstring, HeldFile> files_;
  std::optional<std::wstring> refusal_;
};

}  // namespace updater
