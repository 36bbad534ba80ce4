#include "updater/xml_documents.h"

#include <utility>

#include "core/checked_math.h"
#include "language/language_entries.h"
#include "updater/paths.h"
#include "updater/text.h"

namespace updater {
namespace {

using language::GetAttributeText;

constexpr std::pair<std::string_view, std::wstring MODULEINFO::*> kModuleTexts[] = {
    {"name", &MODULEINFO::name},
    {"version", &MODULEINFO::version},
    {"description", &MODULEINFO::description},
    {"size", &MODULEINFO::size},
    {"url", &MODULEINFO::url},
    {"level", &MODULEINFO::level},
    {"regkey", &MODULEINFO::regkey},
    {"module_type", &MODULEINFO::module_type},
    {"parent", &MODULEINFO::parent},
    {"title", &MODULEINFO::title},
    {"isInternalService", &MODULEINFO::is_internal_service},
    {"supportGG", &MODULEINFO::support_gg},
    {"GGToolbar", &MODULEINFO::gg_toolbar},
    {"GGChrome", &MODULEINFO::gg_chrome},
};

constexpr std::pair<std::string_view, bool MODULEINFO::*> kModuleFlags[] = {
    {"result", &MODULEINFO::result},
    {"plugin", &MODULEINFO::plugin},
    {"isnew", &MODULEINFO::is_new},
    {"iscommon", &MODULEINFO::is_common},
};

// One record for each child element of `parent`, which may be null.
template <class Read>
auto ReadChildren(const CXML_ElementNode* parent, Read read) {
  std::vector<decltype(read(parent))> records;
  if (!parent) return records;
  for (const CXML_Child& child : parent->GetChildren()) {
    if (child.element) records.push_back(read(child.element));
  }
  return records;
}

bool IsTrue(const CXML_ElementNode* element, std::string_view attribute) {
  return EqualsIgnoreCase(GetAttributeText(element, attribute), L"true");
}

MODULEINFO ReadModule(const CXML_ElementNode* element) {
  MODULEINFO module;
  for (const auto& [name, field] : kModuleTexts) module.*field = GetAttributeText(element, name);
  for (const auto& [name, field] : kModuleFlags) module.*field = IsTrue(element, name);
  module.update_mode = ParseDecimal(GetAttributeText(element, "update_mode"));
  return module;
}

_UpdaterInfo ReadInstalledModule(const CXML_ElementNode* element) {
  return {GetAttributeText(element, "name"), GetAttributeText(element, "version"),
          ReadChildren(element, [](auto* file) { return GetAttributeText(file, "path"); })};
}

std::wstring EntryFile(std::wstring name, std::wstring_view folder) {
  if (!IsContainedPath(name)) return {};
  if (!EndsWithIgnoreCase(name, L".exe") && !EndsWithIgnoreCase(name, L".msi")) name += L".exe";
  return JoinPath(folder, name);
}

}  // namespace

std::unique_ptr<CXML_ElementNode> ParseXml(std::string_view text) {
  return CXML_ElementNode::ParseBuffer(text.data(), SaturatingCast<int32_t>(text.size()));
}

std::optional<std::vector<MODULEINFO>> ParseModules(std::string_view answer) {
  const auto root = ParseXml(answer);
  if (!root) return std::nullopt;
  return ReadChildren(root.get(), ReadModule);
}

std::vector<_UpdaterInfo> ParseInstalledModules(std::string_view text) {
  if (text.find("updater_info") == text.npos) return {};
  return ReadChildren(ParseXml(text).get(), ReadInstalledModule);
}

std::vector<_SetupInfo> ParseSetupList(std::string_view text, std::wstring_view folder) {
  return ReadChildren(ParseXml(text).get(), [folder](const CXML_ElementNode* element) {
    if (!EqualsIgnoreCase(element->GetLocalName(), "file")) return _SetupInfo{};
    return _SetupInfo{EntryFile(GetAttributeText(element, "name"), folder),
                      GetAttributeText(element, "parameter"), IsTrue(element, "iscommon")};
  });
}

}  // namespace updater
