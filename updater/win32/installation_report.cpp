#include "updater/win32/installation_report.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "settings/win32/overrides.h"
#include "updater/language_lookup.h"
#include "updater/paths.h"
#include "updater/product_names.h"
#include "updater/report_cipher.h"
#include "updater/report_documents.h"
#include "updater/text.h"
#include "updater/url.h"
#include "updater/win32/folders.h"
#include "updater/win32/link_service.h"
#include "updater/win32/network_adapters.h"
#include "updater/win32/partial_file.h"
#include "updater/win32/partner_installers.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/report_exchange.h"
#include "updater/win32/system_facts.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

constexpr wchar_t kCompatibilityKey[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
    L"Compatibility Assistant\\Persisted";

// The installer leaves the marker in the temporary folder; without it nothing is reported.
constexpr wchar_t kMarkerFile[] = L"KWSInILogFile.ini";
constexpr wchar_t kMarkerSection[] = L"VelmoInI";

std::wstring ServiceAddress(ReportService service) {
  switch (service) {
    case ReportService::kViewerReport:
      return settings::Get(settings::kViewerReportService);
    case ReportService::kGlobalReport:
      return settings::Get(settings::kGlobalReportService);
    case ReportService::kSurvey:
      return settings::Get(settings::kSurveyService);
    case ReportService::kReport:
      break;
  }
  return settings::Get(settings::kReportService);
}

std::string CipherWithReportKey(CipherMode mode, std::string_view text) {
  return ReportCipher(mode, WideToUtf8(settings::Get(settings::kReportKey)), text);
}

// Uses the marker up; a customer that it does not name is registered now.
std::wstring TakeCustomerId(const std::wstring& marker, const FirstRunSwitches& switches) {
  const std::wstring id = ReadIniValue(marker, kMarkerSection, L"CustomerID");
  const int language = ParseDecimal(ReadIniValue(marker, kMarkerSection, L"langid"));
  DeleteFileW(marker.c_str());
  if (!id.empty()) return id;
  return RegisterFirstRun(
      {switches.agency_id, switches.version, GetLanguagePart(static_cast<uint16_t>(language))});
}

}  // namespace

bool CCountInstalltionApp::Run() {
  int count = 0;
  const platform::UniqueLocalMemory<wchar_t*> list(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::wstring> arguments;
  if (list && count > 1) arguments.assign(list.get() + 1, list.get() + count);
  return Run(arguments);
}

bool CCountInstalltionApp::Run(std::span<const std::wstring> arguments) {
  SetCompatibilityFlag();
  const std::optional<FirstRunSwitches> switches = ParseFirstRunSwitches(arguments);
  if (!switches) return ResendSavedReport();
  SendReport(*switches);
  return true;
}

void CCountInstalltionApp::SetCompatibilityFlag() {
  platform::RegistryKey::Open(HKEY_CURRENT_USER, kCompatibilityKey, KEY_SET_VALUE)
      .WriteDword(platform::GetModulePath().c_str(), 1);
}

std::wstring CCountInstalltionApp::GetReportRequestPath() {
  return GetWorkFolder() + L"Velmo Scrivo\\scrivo_update_req.xml";
}

void CCountInstalltionApp::SendReport(const FirstRunSwitches& switches) {
  if (switches.uninstall && !switches.new_user.empty() && switches.new_user != L"1") return;
  const std::wstring marker = GetWorkFolder() + kMarkerFile;
  if (!platform::IsFile(marker)) return;

  ReportFacts facts{.mac_addresses = GetMacAddressList(),
                    .uuid = ReadRegistryString(HKEY_LOCAL_MACHINE, kAgentKey, L"UUID")};
  if (switches.uninstall) facts.customer_id = TakeCustomerId(marker, switches);
  RunPartnerInstallers(switches, facts);
  report_text_ = BuildInstallationDocument(switches, facts);

  const ReportEndpoint endpoint = ChooseReportEndpoint(switches);
  const std::wstring url = ConcatStrings(ServiceAddress(endpoint.service), endpoint.path);
  const bool delivered =
      endpoint.has_handshake ? PostSealedReport(url, report_text_) : PostReport(url, report_text_);
  if (!delivered && !switches.uninstall) SaveReportRequest(url);
}

bool CCountInstalltionApp::SaveReportRequest(const std::wstring& url) const {
  const std::string lines =
      WideToUtf8(url) + "\r\n" + CipherWithReportKey(CipherMode::kEncrypt, report_text_) + "\r\n";
  const std::wstring path = GetReportRequestPath();
  if (!CreateFolderPath(GetFolderPart(path))) return false;
  PartialFile file(path);
  return file && file.Write(std::as_bytes(std::span(lines))) && file.Commit();
}

bool CCountInstalltionApp::ResendSavedReport() {
  const std::wstring path = GetReportRequestPath();
  const std::string saved = platform::ReadWholeFile(path).value_or("");
  const auto lines = SplitAtFirst<char>(saved, "\n");
  const std::wstring url = Utf8ToWide(Trim(lines.before, "\r"));
  std::string payload(Trim(lines.after, "\r\n\t"));
  std::erase_if(payload, [](char c) { return c == '\r' || c == '\n'; });
  const std::string report = CipherWithReportKey(CipherMode::kDecrypt, payload);
  if (url.empty() || report.empty()) return false;

  // Only the editor's own reports are sealed again; the other services take them in clear.
  const std::optional<HttpUrlParts> service = SplitUrl(ServiceAddress(ReportService::kReport));
  const bool sealed = service && Contains(url, service->host) && Contains(url, kEditorReportPath);
  if (!(sealed ? PostSealedReport(url, report) : PostReport(url, report))) return false;
  DeleteFileW(path.c_str());
  return true;
}

}  // namespace updater
