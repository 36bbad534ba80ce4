#include "updater/app/details_link.h"

#include "settings/win32/overrides.h"
#include "updater/product_names.h"
#include "updater/text.h"
#include "updater/win32/interface_language.h"
#include "updater/win32/link_service.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

constexpr wchar_t kRegistrationKey[] = L"SOFTWARE\\Velmo Software\\Velmo TesseloPDF 6.0\\Register";

}  // namespace

std::wstring BuildDetailsLink(const std::wstring& title, int button_id,
                              const std::wstring& editor_version) {
  const std::optional<Handshake> handshake = RequestLinkHandshake();
  if (!handshake) return settings::Get(settings::kVersionHistoryPage);

  const std::wstring language(SplitAtFirst<wchar_t>(GetCurrentLanguageName(), L"lang_").after);
  std::wstring customer = ReadRegistryString(HKEY_CURRENT_USER, kRegistrationKey, L"CustomerID");
  if (customer.empty()) {
    const std::wstring agent = ReadRegistryString(HKEY_LOCAL_MACHINE, kAgentKey, L"AgentID");
    customer = RequestCustomerId(
        *handshake, {.distributor_id = agent, .version = editor_version, .language = language});
  }
  if (customer.empty()) return settings::Get(settings::kVersionHistoryPage);

  return settings::Get(settings::kLinkService) + L"/redirect.php?do=redirect&title=" + title +
         L"&buttonID=" + std::to_wstring(button_id) + L"&id=" +
         Utf8ToWide(handshake->Seal(WideToUtf8(customer))) + L"&language=" + language;
}

}  // namespace updater
