// The documents that go to the report and link services, in UTF-8, and where they go.
#pragma once

#include <string>
#include <string_view>

#include "updater/first_run_switches.h"

namespace updater {

enum class ReportService { kReport, kViewerReport, kGlobalReport, kSurvey };

// The report service's path for the editor's own installation reports.
inline constexpr wchar_t kEditorReportPath[] = L"/desktop/tesseloPDF/r.php";
// After a report's address, asks for its handshake.
inline constexpr wchar_t kHandshakeQuery[] = L"?do=first";

struct ReportEndpoint {
  ReportService service;
  std::wstring_view path;
  bool has_handshake;  // without one the report goes in clear
};

ReportEndpoint ChooseReportEndpoint(const FirstRunSwitches& switches);

// What an installation report says beyond the switches.
struct ReportFacts {
  std::wstring customer_id;
  std::wstring mac_addresses;
  std::wstring uuid;
  bool wps_installed = false;
  bool youdao_installed = false;
};

std::string BuildInstallationDocument(const FirstRunSwitches& switches, const ReportFacts& facts);

// One installed plug-in.
struct UsageFacts {
  std::wstring mac_addresses;
  std::wstring product_version;
  std::wstring product_language;
  std::wstring plug_name;
  std::wstring plug_version;
};

std::string BuildUsageDocument(const UsageFacts& facts);

// Who asks the link service for a customer id.
struct Identity {
  std::wstring distributor_id;
  std::wstring version;
  std::wstring language;  // "de_de"
};

std::string BuildIdentityDocument(const Identity& identity, std::wstring_view mac_addresses);

// The link service's answer to an identity document. Only the code "OK" comes with the rest.
struct ServiceAnswer {
  std::wstring code;
  std::wstring customer_id;
  std::wstring first_run_date;
};

ServiceAnswer ReadServiceAnswer(std::string_view answer);

}  // namespace updater
