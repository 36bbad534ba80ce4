// Folders that the user who made them can no longer change, for what runs with more rights than
// that user.
#pragma once

#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace platform {

// Holds a folder so that it can be sealed: from then on only the system and administrators can
// change it or what it holds, while the user keeps reading and running. As the owner, the user
// cannot give itself more rights either. At the end the user gets full control back, so that the
// folder can be deleted.
class FolderSeal {
 public:
  // Takes hold of the folder, which stays as it is until Seal().
  explicit FolderSeal(const std::wstring& folder);
  FolderSeal(const FolderSeal&) = delete;
  FolderSeal& operator=(const FolderSeal&) = delete;
  ~FolderSeal();

  // False when the folder could not be held or its rights could not be set.
  bool Seal();

 private:
  bool SetRights(bool sealed);

  // Opened before the seal, so that it keeps the right to lift it.
  UniqueHandle folder_;
  bool sealed_ = false;
};

// The access list that FolderSeal gives a folder and what it holds: while sealed, or when the seal
// has been lifted. Empty on failure.
std::vector<BYTE> FolderRights(bool sealed);

}  // namespace platform
