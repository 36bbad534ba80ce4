#include "updater/win32/package_plan.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/file_stream.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "updater/paths.h"
#include "updater/text.h"
#include "updater/win32/file_digest.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr wchar_t kSetupListName[] = L"Setup.xml";

std::wstring Key(std::wstring_view name) {
  std::wstring key(name);
  CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
  return key;
}

// Takes the digest of every file and keeps "Setup.xml", named as unpacking names them.
class PlanningSink final : public PackageSink {
 public:
  bool HasRoomFor(uint64_t) override { return true; }

  bool BeginFile(std::string_view name) override {
    const std::wstring path = platform::Widen(name, CP_THREAD_ACP);
    // Unpacking makes no folders, so a file in one cannot be unpacked either.
    name_ = PlainNameOf(path);
    if (!IsContainedPath(path) || name_.empty()) return false;
    // Named as the file is made, which drops final dots and blanks.
    name_ = platform::GetFileName(platform::GetAbsolutePath(L"C:\\" + name_));
    digest_.emplace();
    list_.reset();
    if (EqualsIgnoreCase(name_, kSetupListName)) list_.emplace();
    return true;
  }
  bool Write(std::span<const uint8_t> bytes) override {
    digest_->Add(std::as_bytes(bytes));
    if (list_) {
      if (list_->size() + bytes.size() > kLongestDocument) {
        too_long_ = true;
      } else {
        list_->append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      }
    }
    return true;
  }
  bool EndFile() override {
    const std::wstring digest = digest_->Finish();
    if (digest.empty()) return false;
    files_[Key(name_)] = {name_, digest};
    if (list_) {
      setup_list_ = too_long_ ? std::string() : std::move(*list_);
      too_long_ = false;
    }
    return true;
  }

  struct File {
    std::wstring name;
    std::wstring digest;
  };

  const std::string& setup_list() const { return setup_list_; }
  // By the name in upper case.
  const std::map<std::wstring, File>& files() const { return files_; }
  std::wstring DigestOf(const std::wstring& name) const {
    const auto found = files_.find(Key(name));
    return found == files_.end() ? L"" : found->second.digest;
  }

 private:
  std::wstring name_;
  std::optional<Sha256> digest_;
  std::optional<std::string> list_;
  bool too_long_ = false;
  std::string setup_list_;
  std::map<std::wstring, File> files_;
};

}  // namespace

ExtractResult PlanPackage(const std::wstring& package_path, const InstallRequest& request,
                          std::wstring_view transform, StepPlan& plan) {
  const KW_StreamPtr<IKW_FileRead> package = OpenFileForReading(package_path);
  if (!package) return ExtractResult::kCannotRead;
  PlanningSink sink;
  const ExtractResult result = ReadPackage(*package, sink);
  if (result != ExtractResult::kExtracted) return result;

  plan = {.job = StepJob::kInstall, .request = request};
  plan.entries = PlanEntries(sink.setup_list());
  bool needs_engine = false;
  for (PlannedEntry& entry : plan.entries) {
    if (!entry.file.name.empty()) entry.file.digest = sink.DigestOf(entry.file.name);
    needs_engine |= _SetupInfo{entry.file.name, entry.parameter}.NeedsInstallerEngine();
  }
  const std::wstring transform_digest = sink.DigestOf(std::wstring(transform));
  if (needs_engine && !transform.empty() && !transform_digest.empty()) {
    plan.transform = PlannedFile{std::wstring(transform), transform_digest};
  }
  // Every other file is fixed too: it could run, or change what runs.
  std::vector<PlannedFile> others;
  for (const auto& [key, file] : sink.files()) {
    const bool listed = std::ranges::any_of(
        plan.entries, [&](const PlannedEntry& entry) { return Key(entry.file.name) == key; });
    const bool transform_file = plan.transform && Key(plan.transform->name) == key;
    if (!listed && !transform_file && key != Key(kSetupListName)) {
      others.push_back({file.name, file.digest});
    }
  }
  plan.files = FixFiles(std::move(others));
  return result;
}

}  // namespace updater
