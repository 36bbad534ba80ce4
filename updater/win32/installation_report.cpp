#include "updater/win32/installation_report.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/protected_files.h"
#include "platform/registry_key.h"
#include "settings/win32/overrides.h"
#include "updater/ini_text.h"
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
#include "updater/win32/partner_installers.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/report_exchange.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

constexpr wchar_t kCompatibilityKey[] =
    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\"
    L"Compatibility Assistant\\Persisted";

// The installer leaves the marker in the temporary folder; without it nothing is reported.
constexpr wchar_t kMarkerFile[] = L"KWSInILogFile.ini";
constexpr wchar_t kMarkerSection[] = L"VelmoInI";
// A marker is a few lines; a larger file is none. A value keeps at most the characters that a
// reader with a buffer of MAX_PATH gets.
constexpr DWORD kMarkerLimit = 64 * 1024;
constexpr size_t kMarkerValueLimit = MAX_PATH - 1;
// Where an undelivered report waits, in the temporary folder.
constexpr wchar_t kSavedRequestFolder[] = L"Velmo Scrivo";
constexpr wchar_t kSavedRequestFile[] = L"scrivo_update_req.xml";

// The installer starts this program as administrator, in the temporary folder of the user, who can
// put a link at any name there: so the marker and the saved request are reached through folders
// held from the drive down, none of them a link, and each file is read, made and deleted through
// a handle relative to its held folder that never follows a link.
struct FolderAndAbove {
  std::vector<platform::UniqueHandle> above;
  platform::UniqueHandle folder;
};

FolderAndAbove HoldFolderAndAbove(const std::wstring& path) {
  FolderAndAbove held;
  held.folder = platform::OpenOrCreateFolders(path, nullptr, platform::kFolderAccess, &held.above);
  return held;
}

FolderAndAbove HoldSavedRequestFolder() {
  return HoldFolderAndAbove(GetWorkFolder() + kSavedRequestFolder);
}

// Replaces the file `name` of a held folder with one that holds `bytes`, or leaves it as it was.
// The new file is written beside it under a name of its own, which the system deletes on closing
// until the file is whole; then it takes the name, replacing a link there itself, never what the
// link leads to.
bool ReplaceFileIn(HANDLE folder, const std::wstring& name, std::span<const std::byte> bytes) {
  const std::wstring partial = name + L'.' + std::to_wstring(GetCurrentProcessId()) + L".part";
  platform::UniqueFile file =
      platform::CreateNewFile(folder, partial, nullptr, GENERIC_WRITE | DELETE, 0);
  const auto delete_on_close = [&](bool enabled) {
    FILE_DISPOSITION_INFO disposition{enabled};
    return SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition,
                                      sizeof(disposition)) != FALSE;
  };
  // The user may make the folder a link while it is empty, which it no longer is once the new file
  // is in it: one that has become a link by then is left, and the new file goes with the handle.
  if (!file || !delete_on_close(true) || platform::IsLink(folder)) return false;
  if (platform::WriteAll(file, bytes) && delete_on_close(false)) {
    if (platform::RenameIn(folder, file.get(), name, true)) return CloseHandle(file.release());
    delete_on_close(true);
  }
  return false;
}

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

// As the system's profile reader takes a file: UTF-16 or UTF-8 after its byte-order mark, and
// otherwise in the ANSI code page.
std::wstring DecodeMarker(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    std::memcpy(text.data(), bytes.data() + 2, text.size() * sizeof(wchar_t));
    return text;
  }
  return bytes.starts_with("\xEF\xBB\xBF") ? Utf8ToWide(bytes) : AnsiToWide(bytes);
}

// Uses the marker up; a customer that it does not name is registered now.
std::wstring TakeCustomerId(InstallerMarker marker, const FirstRunSwitches& switches) {
  const InstallerMarker::Values values = marker.Take();
  if (!values.customer_id.empty()) return values.customer_id;
  return RegisterFirstRun({switches.agency_id, switches.version,
                           GetLanguagePart(static_cast<uint16_t>(values.language))});
}

}  // namespace

InstallerMarker InstallerMarker::Open() {
  InstallerMarker marker;
  FolderAndAbove temporary = HoldFolderAndAbove(GetWorkFolder());
  if (!temporary.folder) return marker;
  marker.file_ =
      platform::OpenPlainFile(temporary.folder.get(), kMarkerFile, GENERIC_READ | DELETE);
  if (marker.file_) {
    marker.above_ = std::move(temporary.above);
    marker.folder_ = std::move(temporary.folder);
  }
  return marker;
}

InstallerMarker::Values InstallerMarker::Take() {
  if (!file_) return {};
  std::string bytes(kMarkerLimit + 1, '\0');
  DWORD size = 0;
  LARGE_INTEGER origin{};
  if (!SetFilePointerEx(file_.get(), origin, nullptr, FILE_BEGIN) ||
      !ReadFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &size, nullptr) ||
      size > kMarkerLimit) {
    size = 0;
  }
  bytes.resize(size);
  const std::wstring text = DecodeMarker(bytes);
  const Values values{
      .customer_id = FindIniValue(text, kMarkerSection, L"CustomerID", kMarkerValueLimit),
      .language = ParseDecimal(FindIniValue(text, kMarkerSection, L"langid", kMarkerValueLimit))};
  FILE_DISPOSITION_INFO disposition{TRUE};
  SetFileInformationByHandle(file_.get(), FileDispositionInfo, &disposition, sizeof(disposition));
  file_.reset();
  return values;
}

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
  return GetWorkFolder() + kSavedRequestFolder + L'\\' + kSavedRequestFile;
}

void CCountInstalltionApp::SendReport(const FirstRunSwitches& switches) {
  if (switches.uninstall && !switches.new_user.empty() && switches.new_user != L"1") return;
  InstallerMarker marker = InstallerMarker::Open();
  if (!marker) return;

  ReportFacts facts{.mac_addresses = GetMacAddressList(),
                    .uuid = ReadRegistryString(HKEY_LOCAL_MACHINE, kAgentKey, L"UUID")};
  if (switches.uninstall) {
    facts.customer_id = TakeCustomerId(std::move(marker), switches);
  } else {
    marker = {};
  }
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
  const FolderAndAbove folder = HoldSavedRequestFolder();
  return folder.folder &&
         ReplaceFileIn(folder.folder.get(), kSavedRequestFile, std::as_bytes(std::span(lines)));
}

bool CCountInstalltionApp::ResendSavedReport() {
  // No folder is made for a request that was never saved.
  if (!platform::IsFile(GetReportRequestPath())) return false;
  const FolderAndAbove folder = HoldSavedRequestFolder();
  if (!folder.folder) return false;
  std::string saved;
  if (const platform::UniqueFile file =
          platform::OpenPlainFile(folder.folder.get(), kSavedRequestFile, GENERIC_READ)) {
    saved = platform::ReadToEnd(file).value_or("");
  }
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
  platform::DeleteFileIn(folder.folder.get(), kSavedRequestFile);
  return true;
}

}  // namespace updater
