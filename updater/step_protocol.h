// What the administrator approves when the updater asks for its elevated step: the plan of the
// job, written on the step's own command line, which the system's consent prompt shows under its
// details. The step does what the plan names and nothing else, and refuses a package that differs
// from it.
//
// The text is meant to be read by a person at that prompt, so it holds nothing that could hide or
// disguise a part of it: values are in double quotes (a quote inside is written twice), hold only
// printable ASCII characters (no control, format or look-alike characters) and no run of blanks,
// and neither a value nor the whole text may be longer than a prompt can sensibly show. A text has
// one spelling only: any other is refused.
//
// The entries and the transform are named one by one. The package's other files, of which there
// may be hundreds, are fixed as a whole by their number and one digest over their names and
// contents (FileListBytes()), so that the step can refuse any file added, missing, renamed or
// changed, while the text stays short enough to be read.
//
//   install module "OCR_de_de" common quiet
//     run "setup.exe" "/plain" sha256=<64 hexadecimal digits>
//     run "editor.msi" "updater" sha256=... with 120 files sha256=...
//     transform "de.mst" sha256=...
//   offercheck
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "updater/module_info.h"
#include "updater/setup_command.h"

namespace updater {

// The module's facts and the user's choices that shape the entries' command lines.
struct InstallRequest {
  // Only the fields that the command lines use: name, is_common, support_gg (as "TRUE" or empty),
  // toolbar_accepted and chrome_accepted.
  MODULEINFO module;
  InstallOptions options;
};

// A file of the package, known by its name and the SHA-256 of its contents.
struct PlannedFile {
  std::wstring name;
  // 64 lower-case hexadecimal digits; empty for an entry that names no file of the package.
  std::wstring digest;

  bool operator==(const PlannedFile&) const = default;
};

// One entry of the package's "Setup.xml", in its order.
struct PlannedEntry {
  // The name of the file that starts, in the package's folder; empty when the entry names none
  // (it then fails to start, as such an entry does).
  PlannedFile file;
  std::wstring parameter;
  bool is_common = false;

  bool operator==(const PlannedEntry&) const = default;
};

// The package's files that a plan fixes as a whole.
struct PlannedFiles {
  size_t count = 0;
  // The SHA-256 of FileListBytes() for those files, as DigestText() writes it; empty for none.
  std::wstring digest;

  bool operator==(const PlannedFiles&) const = default;
};

enum class StepJob { kInstall, kOfferCheck };

struct StepPlan {
  StepJob job = StepJob::kOfferCheck;
  InstallRequest request;
  std::vector<PlannedEntry> entries;
  // Every other file of the package but "Setup.xml" and the transform below, data too (a
  // configuration can make a program load code).
  PlannedFiles files;
  // The language transform that the installer packages among the entries are given.
  std::optional<PlannedFile> transform;
};

// No plan is longer, so that the consent prompt shows it whole, and no value either. A plan of at
// most kMostPlanEntries entries whose values all fit is never longer, however many files the
// package holds.
inline constexpr size_t kLongestPlan = 8192;
inline constexpr size_t kLongestPlanValue = 260;
inline constexpr size_t kMostPlanEntries = 8;
// A package's directory counts its files in 16 bits.
inline constexpr size_t kMostPlanFiles = 0xFFFF;

// The plan as text; nothing when a value cannot be written so (see above).
std::optional<std::wstring> FormatStepPlan(const StepPlan& plan);
// Nothing for a text that FormatStepPlan() would not have written.
std::optional<StepPlan> ParseStepPlan(std::wstring_view text);

// The entries that a "Setup.xml" lists, as a plan names them, without their digests.
std::vector<PlannedEntry> PlanEntries(std::string_view setup_list);

// The name of a file of the package's folder, given as a path relative to that folder, as the
// system resolves it (".\setup.exe" is "setup.exe"); empty for a path that leads anywhere else.
std::wstring PlainNameOf(std::wstring_view file);

// The bytes whose digest fixes the files: for each in the order of their names, ignoring ASCII
// case, the number of UTF-16 code units of its name (4 bytes), those code units (2 bytes each),
// both little-endian, and the 64 ASCII digits of its digest. No two lists of files give the same
// bytes. Nothing when a digest is not one that DigestText() writes.
std::optional<std::string> FileListBytes(std::vector<PlannedFile> files);

// The SHA-256 digest as a plan writes it.
std::wstring DigestText(std::span<const std::byte> digest);

}  // namespace updater
