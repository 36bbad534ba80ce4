// SHA-256 digests, as the elevated step's plan names files (step_protocol.h).
#pragma once

#include <windows.h>

#include <wincrypt.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "updater/step_protocol.h"

namespace updater {

class Sha256 {
 public:
  Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  ~Sha256();

  void Add(std::span<const std::byte> bytes);
  // The digest of everything added, as DigestText() writes it; empty when anything failed.
  std::wstring Finish();

 private:
  HCRYPTHASH hash_ = 0;
  bool failed_ = false;
};

// The digest of the file that the handle holds, read through it from its start; empty on failure.
// The file position is at the start again afterwards.
std::wstring DigestOfFile(HANDLE file);

// How a plan fixes these files as a whole; for files and a plan to match, each file's digest must
// be there. The digest is empty when there are no files or it could not be had.
PlannedFiles FixFiles(std::vector<PlannedFile> files);

}  // namespace updater
