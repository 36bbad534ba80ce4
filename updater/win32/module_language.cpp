// The module manager's download of an interface language file.
#include <utility>

#include "language/language_entries.h"
#include "language/language_file.h"
#include "language/win32/read_language_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/win32/overrides.h"
#include "updater/engine_strings.h"
#include "updater/paths.h"
#include "updater/text.h"
#include "updater/update_query.h"
#include "updater/url.h"
#include "updater/win32/http_client.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/module_manager.h"
#include "updater/win32/text_conversion.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

std::unique_ptr<CXML_ElementNode> LoadXmlFile(const std::wstring& path) {
  return ParseXml(ReadDocument(path, language::kLongestFile));
}

std::optional<std::wstring> ReadRootAttribute(const std::wstring& path, std::string_view name) {
  const auto root = LoadXmlFile(path);
  if (!root || !root->HasAttribute(name)) return std::nullopt;
  return language::GetAttributeText(root.get(), name);
}

}  // namespace

bool CScrivo_ModuleManager::RequestLanguage(std::string_view type) {
  const std::wstring target = GetLanguageFileTarget(type);
  if (target.empty()) return false;

  const std::wstring list_url = BuildLanguageListUrl(type);
  GenericHTTPClient client;
  switch (client.RequestEx(list_url, RequestKind::kGet, kBrowserAgent)) {
    case RequestResult::kAnswered:
      return OfferLanguage(ParseLanguageOffer(AnsiToWide(client.GetResponseText())), target,
                           SplitUrl(list_url).value_or(HttpUrlParts{L"https"}).scheme);
    case RequestResult::kNoAnswer:
      ShowLanguageNotice(IDS_LANGUAGE_FILE_MISSING);
      break;
    case RequestResult::kNotSent:
      if (IsLanguageFileForEditor(target)) {
        NotifyEditorWindows();
      } else {
        ShowLanguageNotice(IDS_LANGUAGE_SERVICE_UNREACHABLE);
      }
      break;
  }
  return false;
}

bool CScrivo_ModuleManager::OfferLanguage(const LanguageOffer& offer, const std::wstring& target,
                                          std::wstring_view origin) {
  if (!CreateFolderPath(GetFolderPart(target))) return false;
  const auto user_wants_newer_file = [this] {
    return context_.ShowMessage(context_.main_window(), LoadLanguageString(IDS_NEWER_LANGUAGE_FILE),
                                MB_YESNO) == IDYES;
  };

  const bool has_usable_file = !IsLanguageVersionChanged(target, offer.version);
  if (has_usable_file && !(IsLanguageDateChanged(target, offer.date) && user_wants_newer_file())) {
    NotifyEditorWindows();
    return false;
  }
  if (!offer.IsComplete()) {
    ShowLanguageNotice(IDS_LANGUAGE_FILE_MISSING);
    return false;
  }
  if (!has_usable_file && !AskLanguageDownload()) return false;
  // Only a file that reads whole replaces the one in use: a cut that the system took for the end
  // of the answer shows in the file itself.
  const auto reads_whole =
      [name = platform::GetFileName(target),
       key = platform::Narrow(settings::Get(settings::kLanguageFileKey))](std::string body) {
        return language::IsWholeLanguageFile(name, std::move(body), key);
      };
  StartFileDownload(offer.address, target, 0,
                    {.origin_scheme = std::wstring(origin),
                     .longest_body = language::kLongestFile,
                     .accepts = reads_whole});
  return true;
}

void CScrivo_ModuleManager::ShowLanguageNotice(UINT text_id) {
  context_.ShowMessage(context_.main_window(), LoadLanguageString(text_id), MB_ICONINFORMATION);
}

std::wstring CScrivo_ModuleManager::BuildLanguageListUrl(std::string_view type) const {
  return settings::Get(settings::kLanguageService) +
         BuildLanguageQuery(AnsiToWide(type), GetEditorVersion());
}

std::wstring CScrivo_ModuleManager::GetLanguageFileTarget(std::string_view type) const {
  const std::wstring relative = RelativeLanguageTarget(AnsiToWide(type));
  if (relative.empty()) return {};
  const std::wstring folder = JoinPath(product_folder_, L"lang\\");
  CreateFolderPath(folder);
  return folder + relative;
}

bool CScrivo_ModuleManager::IsLanguageVersionChanged(const std::wstring& path,
                                                     std::wstring_view version) {
  const std::optional<std::wstring> versions = ReadRootAttribute(path, "version");
  return !versions || !Contains(*versions, version);
}

bool CScrivo_ModuleManager::IsLanguageDateChanged(const std::wstring& path,
                                                  std::wstring_view date) {
  const std::optional<std::wstring> last_date = ReadRootAttribute(path, "lastdate");
  return !last_date || !EqualsIgnoreCase(*last_date, date);
}

bool CScrivo_ModuleManager::IsLanguageFileForEditor(const std::wstring& path) const {
  return !IsLanguageVersionChanged(path, context_.command_info().GetVersion());
}

bool CScrivo_ModuleManager::AskLanguageDownload() {
  const HWND parent = context_.main_window();
  return parent && context_.PromptLanguageDownload(parent);
}

void CScrivo_ModuleManager::NotifyEditorWindows() const { context_.SendNotice(AnsiToWide(mode_)); }

}  // namespace updater
