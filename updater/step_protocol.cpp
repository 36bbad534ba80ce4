#include "updater/step_protocol.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "updater/paths.h"
#include "updater/text.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr std::wstring_view kInstallWord = L"install";
constexpr std::wstring_view kOfferCheckWord = L"offercheck";
constexpr std::wstring_view kModuleWord = L"module";
constexpr std::wstring_view kRunWord = L"run";
constexpr std::wstring_view kTransformWord = L"transform";
constexpr std::wstring_view kFilesWord = L"with";
constexpr std::wstring_view kOneFileWord = L"file";
constexpr std::wstring_view kManyFilesWord = L"files";
constexpr std::wstring_view kCommonWord = L"common";
constexpr std::wstring_view kNoFileWord = L"no-file";
constexpr std::wstring_view kDigestPrefix = L"sha256=";
constexpr size_t kDigestDigits = 64;

std::wstring AsciiUpper(std::wstring_view name) {
  std::wstring upper(name);
  for (wchar_t& c : upper) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return upper;
}

void AddLittleEndian(std::string& bytes, uint32_t value, int size) {
  for (int at = 0; at < size; ++at) bytes += static_cast<char>((value >> (8 * at)) & 0xFF);
}

// The flags of an installation, in the order in which they are written.
struct Flag {
  std::wstring_view word;
  bool (*get)(const InstallRequest&);
  void (*set)(InstallRequest&);
};
constexpr std::array kFlags = {
    Flag{L"common", [](const InstallRequest& r) { return r.module.is_common; },
         [](InstallRequest& r) { r.module.is_common = true; }},
    Flag{L"local", [](const InstallRequest& r) { return r.options.local_package; },
         [](InstallRequest& r) { r.options.local_package = true; }},
    Flag{L"quiet", [](const InstallRequest& r) { return r.options.quiet; },
         [](InstallRequest& r) { r.options.quiet = true; }},
    Flag{L"search-offer", [](const InstallRequest& r) { return r.options.search_offer; },
         [](InstallRequest& r) { r.options.search_offer = true; }},
    Flag{L"home-page-offer", [](const InstallRequest& r) { return r.options.home_page_offer; },
         [](InstallRequest& r) { r.options.home_page_offer = true; }},
    Flag{L"google",
         [](const InstallRequest& r) { return EqualsIgnoreCase(r.module.support_gg, L"TRUE"); },
         [](InstallRequest& r) { r.module.support_gg = L"TRUE"; }},
    Flag{L"toolbar", [](const InstallRequest& r) { return r.module.toolbar_accepted; },
         [](InstallRequest& r) { r.module.toolbar_accepted = true; }},
    Flag{L"chrome", [](const InstallRequest& r) { return r.module.chrome_accepted; },
         [](InstallRequest& r) { r.module.chrome_accepted = true; }},
};

// Printable ASCII, no run of blanks, not too long.
bool IsShowable(std::wstring_view value) {
  return value.size() <= kLongestPlanValue && value.find(L"  ") == value.npos &&
         std::ranges::all_of(value, [](wchar_t c) { return c >= 0x20 && c <= 0x7E; });
}

bool IsDigest(std::wstring_view digest) {
  return digest.size() == kDigestDigits && std::ranges::all_of(digest, [](wchar_t c) {
           return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f');
         });
}

class PlanWriter {
 public:
  void Word(std::wstring_view word) {
    if (!text_.empty()) text_ += L' ';
    text_ += word;
  }
  void Value(std::wstring_view value) {
    if (!IsShowable(value)) failed_ = true;
    Word(L"\"");
    for (const wchar_t c : value) {
      text_ += c;
      if (c == L'"') text_ += c;
    }
    text_ += L'"';
  }
  void Name(std::wstring_view name) {
    if (!name.empty() && !IsPlainFileName(name)) failed_ = true;
    Value(name);
  }
  void Digest(std::wstring_view digest) {
    if (digest.empty()) return Word(kNoFileWord);
    if (!IsDigest(digest)) failed_ = true;
    Word(ConcatStrings(kDigestPrefix, digest));
  }
  std::optional<std::wstring> Result() && {
    if (failed_ || text_.size() > kLongestPlan) return std::nullopt;
    return std::move(text_);
  }

 private:
  std::wstring text_;
  bool failed_ = false;
};

// Splits the text into words and quoted values. It takes more spellings than one; the caller
// refuses every text that is not the one that FormatStepPlan() writes.
class PlanReader {
 public:
  explicit PlanReader(std::wstring_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  // The next token when it is this word.
  bool Take(std::wstring_view word) {
    const size_t end = rest_.find(L' ');
    if (rest_.substr(0, end) != word) return false;
    Skip(end);
    return true;
  }
  std::optional<std::wstring> Value() {
    if (!rest_.starts_with(L'"')) return std::nullopt;
    std::wstring value;
    for (size_t at = 1; at < rest_.size(); ++at) {
      if (rest_[at] != L'"') {
        value += rest_[at];
      } else if (at + 1 < rest_.size() && rest_[at + 1] == L'"') {
        value += rest_[++at];
      } else {
        Skip(at + 1);
        return value;
      }
    }
    return std::nullopt;
  }
  // A number of decimal digits, at most `most`.
  std::optional<size_t> Count(size_t most) {
    const size_t end = rest_.find(L' ');
    const std::wstring_view token = rest_.substr(0, end);
    size_t count = 0;
    for (const wchar_t c : token) {
      if (c < L'0' || c > L'9') return std::nullopt;
      count = count * 10 + (c - L'0');
      if (count > most) return std::nullopt;
    }
    if (token.empty()) return std::nullopt;
    Skip(end);
    return count;
  }
  std::optional<std::wstring> Digest() {
    if (Take(kNoFileWord)) return L"";
    const size_t end = rest_.find(L' ');
    const std::wstring_view token = rest_.substr(0, end);
    if (!token.starts_with(kDigestPrefix)) return std::nullopt;
    std::wstring digest(token.substr(kDigestPrefix.size()));
    Skip(end);
    return digest;
  }

 private:
  void Skip(size_t end) {
    rest_.remove_prefix(end == rest_.npos ? rest_.size() : std::min(rest_.size(), end + 1));
  }

  std::wstring_view rest_;
};

std::optional<StepPlan> ReadPlan(std::wstring_view text) {
  PlanReader reader(text);
  StepPlan plan;
  if (reader.Take(kOfferCheckWord)) return plan;
  if (!reader.Take(kInstallWord)) return std::nullopt;
  plan.job = StepJob::kInstall;
  if (reader.Take(kModuleWord)) {
    std::optional<std::wstring> name = reader.Value();
    if (!name) return std::nullopt;
    plan.request.module.name = std::move(*name);
  }
  for (const Flag& flag : kFlags) {
    if (reader.Take(flag.word)) flag.set(plan.request);
  }
  while (reader.Take(kRunWord)) {
    PlannedEntry entry;
    std::optional<std::wstring> name = reader.Value();
    std::optional<std::wstring> parameter = name ? reader.Value() : std::nullopt;
    std::optional<std::wstring> digest = parameter ? reader.Digest() : std::nullopt;
    if (!digest || plan.entries.size() == kMostPlanEntries) return std::nullopt;
    entry.file = {std::move(*name), std::move(*digest)};
    entry.parameter = std::move(*parameter);
    entry.is_common = reader.Take(kCommonWord);
    plan.entries.push_back(std::move(entry));
  }
  if (reader.Take(kFilesWord)) {
    const std::optional<size_t> count = reader.Count(kMostPlanFiles);
    if (!count || !(reader.Take(kOneFileWord) || reader.Take(kManyFilesWord))) {
      return std::nullopt;
    }
    std::optional<std::wstring> digest = reader.Digest();
    if (!digest) return std::nullopt;
    plan.files = {*count, std::move(*digest)};
  }
  if (reader.Take(kTransformWord)) {
    std::optional<std::wstring> name = reader.Value();
    std::optional<std::wstring> digest = name ? reader.Digest() : std::nullopt;
    if (!digest || digest->empty()) return std::nullopt;
    plan.transform = PlannedFile{std::move(*name), std::move(*digest)};
  }
  if (!reader.AtEnd()) return std::nullopt;
  return plan;
}

}  // namespace

std::wstring PlainNameOf(std::wstring_view file) {
  std::wstring name;
  for (size_t end; !file.empty(); file.remove_prefix(end == file.npos ? file.size() : end + 1)) {
    end = file.find_first_of(L"\\/");
    const std::wstring_view part = file.substr(0, end);
    if (part.empty() || part == L".") continue;
    if (!name.empty()) return {};
    name = part;
  }
  return name;
}

std::optional<std::wstring> FormatStepPlan(const StepPlan& plan) {
  PlanWriter writer;
  if (plan.job == StepJob::kOfferCheck) {
    writer.Word(kOfferCheckWord);
    return std::move(writer).Result();
  }
  if (plan.entries.size() > kMostPlanEntries) return std::nullopt;
  writer.Word(kInstallWord);
  if (!plan.request.module.name.empty()) {
    writer.Word(kModuleWord);
    writer.Value(plan.request.module.name);
  }
  for (const Flag& flag : kFlags) {
    if (flag.get(plan.request)) writer.Word(flag.word);
  }
  for (const PlannedEntry& entry : plan.entries) {
    if (entry.file.name.empty() && !entry.file.digest.empty()) return std::nullopt;
    writer.Word(kRunWord);
    writer.Name(entry.file.name);
    writer.Value(entry.parameter);
    writer.Digest(entry.file.digest);
    if (entry.is_common) writer.Word(kCommonWord);
  }
  // No files, no line; else a digest.
  if (plan.files.count > kMostPlanFiles || (plan.files.count == 0) != plan.files.digest.empty()) {
    return std::nullopt;
  }
  if (plan.files.count > 0) {
    writer.Word(kFilesWord);
    writer.Word(std::to_wstring(plan.files.count));
    writer.Word(plan.files.count == 1 ? kOneFileWord : kManyFilesWord);
    writer.Digest(plan.files.digest);
  }
  if (plan.transform) {
    writer.Word(kTransformWord);
    writer.Name(plan.transform->name);
    if (plan.transform->name.empty() || plan.transform->digest.empty()) return std::nullopt;
    writer.Digest(plan.transform->digest);
  }
  return std::move(writer).Result();
}

std::optional<StepPlan> ParseStepPlan(std::wstring_view text) {
  std::optional<StepPlan> plan = text.size() > kLongestPlan ? std::nullopt : ReadPlan(text);
  // One spelling only, and only values that may be shown.
  if (!plan || FormatStepPlan(*plan) != text) return std::nullopt;
  return plan;
}

std::vector<PlannedEntry> PlanEntries(std::string_view setup_list) {
  std::vector<PlannedEntry> entries;
  for (const _SetupInfo& entry : ParseSetupList(setup_list, L"")) {
    entries.push_back({.file = {PlainNameOf(entry.file), L""},
                       .parameter = entry.parameter,
                       .is_common = entry.is_common});
  }
  return entries;
}

std::optional<std::string> FileListBytes(std::vector<PlannedFile> files) {
  // One order for any list: a folder holds no two names that differ in case only, but a list may.
  std::ranges::sort(files, [](const PlannedFile& a, const PlannedFile& b) {
    const std::wstring upper_a = AsciiUpper(a.name);
    const std::wstring upper_b = AsciiUpper(b.name);
    return std::tie(upper_a, a.name, a.digest) < std::tie(upper_b, b.name, b.digest);
  });
  std::string bytes;
  for (const PlannedFile& file : files) {
    if (!IsDigest(file.digest)) return std::nullopt;
    AddLittleEndian(bytes, static_cast<uint32_t>(file.name.size()), 4);
    for (const wchar_t c : file.name) AddLittleEndian(bytes, c, 2);
    for (const wchar_t c : file.digest) bytes += static_cast<char>(c);
  }
  return bytes;
}

std::wstring DigestText(std::span<const std::byte> digest) {
  constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text;
  for (const std::byte byte : digest) {
    text += kDigits[std::to_integer<unsigned>(byte) >> 4];
    text += kDigits[std::to_integer<unsigned>(byte) & 15];
  }
  return text;
}

}  // namespace updater
