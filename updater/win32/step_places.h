// Where the updater's elevated step works. Only administrators and the system can change these
// places, and none of them is named by the user's side.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace updater {

// The folder that the installer package wrote for the machine, with a final backslash; empty
// when the product has not been installed.
std::wstring InstalledProgramFolder();

// The folder under which each step makes a folder of its own, without a final backslash: a folder
// of the product's folder, where no standard user can make, hold or block anything, since the
// installation made it and only administrators can change it. Empty when the product has not been
// installed.
std::wstring StagingRootPath();

// The staging root, held, and every folder above it held from the volume's root down, each one that
// only administrators can change, so that none can be renamed or replaced while it is. One that
// someone else made, or whose rights let others change it, is moved aside and made anew; the
// folders above are never corrected. What the elevated step and the partner installers that run as
// administrator stage goes into a StepFolder of it.
class StagingRoot {
 public:
  // Empty when the product's folder is missing or not kept so, or the root cannot be had.
  static StagingRoot Open();

  StagingRoot() = default;

  explicit operator bool() const { return static_cast<bool>(root_); }
  HANDLE handle() const { return root_.get(); }
  const std::wstring& path() const { return path_; }

 private:
  std::vector<platform::UniqueHandle> above_;
  platform::UniqueHandle root_;
  std::wstring path_;
};

// The folder in a step's folder that what the step starts has as its temporary folder, where setup
// programs unpack what they then load: the user's own could be changed by the user's programs.
inline constexpr wchar_t kStepTemporaryFolder[] = L"temp";

// The step's own folder in the staging root: made with its rights at creation, and held so that
// it cannot be renamed or deleted meanwhile.
class StepFolder {
 public:
  // A new folder in the held root; empty on failure.
  static StepFolder Create(const StagingRoot& root);
  // The same in a root held by its handle alone, which lies at StagingRootPath().
  static StepFolder Create(HANDLE root);
  // The folder that the step's first process made and handed down, given by the value of the
  // inherited handle: the folder of this process's own program, which lies directly in the staging
  // root, and whose rights still let only administrators change it. The handle is only a claim:
  // the root is held anew, and the folder must be the one that has the program's folder's name in
  // it. Empty otherwise.
  static StepFolder Adopt(uintptr_t inherited, const StagingRoot& root);

  StepFolder() = default;

  explicit operator bool() const { return static_cast<bool>(folder_); }
  HANDLE handle() const { return folder_.get(); }
  const std::wstring& path() const { return path_; }

  // A new folder inside, held; empty on failure and when anything has the name.
  platform::UniqueHandle CreateFolder(const std::wstring& name) const;
  // Deletes everything inside but the running program, which the next step's RemoveStaleSteps()
  // takes away.
  void Empty() const;

 private:
  StepFolder(platform::UniqueHandle folder, std::wstring path);

  platform::UniqueHandle folder_;
  std::wstring path_;
};

// Copies the file at `source`, which lies where only administrators can change it, to a new file
// `name` of the held folder.
bool CopyNewFile(HANDLE folder, const std::wstring& name, const std::wstring& source);
// The same from a held file, read from its start.
bool CopyNewFile(HANDLE folder, const std::wstring& name, HANDLE source);
// The same, and the copy stays held from its making on: nobody may write, rename or delete it while
// the handle that this gives (which may read it) is open, and it is compared with the source
// before it is given. Empty on failure.
platform::UniqueFile CopyAndHold(HANDLE folder, const std::wstring& name, HANDLE source);

// This process's own program file, held against writing, renaming and deleting, and only when it
// is the very file that the running program was loaded from: a name in a folder can be given to
// another file once the program has started, the handle that the system loaded it through cannot.
platform::UniqueFile OpenOwnProgram();

// Deletes, through handles, the folders that earlier steps left in the root; those that a running
// step holds stay.
void RemoveStaleSteps(HANDLE root);

}  // namespace updater
