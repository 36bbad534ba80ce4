#include "updater/win32/usage_report.h"

#include <thread>
#include <utility>

#include "settings/win32/overrides.h"
#include "updater/win32/network_adapters.h"
#include "updater/win32/report_exchange.h"
#include "updater/win32/system_facts.h"

namespace updater {

count_ocr_plug::count_ocr_plug(std::wstring product_version)
    : url_(settings::Get(settings::kReportService) + L"/desktop/tesseloPDF/plug_count.php"),
      facts_{.mac_addresses = GetMacAddressList(),
             .product_version = std::move(product_version),
             .product_language = IsInRegionalTimeZone() ? L"zh_cn" : L"en_us"} {}

void count_ocr_plug::SetPlug(std::wstring name, std::wstring version) {
  facts_.plug_name = std::move(name);
  facts_.plug_version = std::move(version);
}

void count_ocr_plug::SendUsageReport() const { PostSealedReport(url_, BuildUsageDocument()); }

void count_ocr_plug::StartReport() const {
  // The document is built here: the worker may outlive the core library at the process's end.
  std::thread(PostSealedReport, url_, BuildUsageDocument()).detach();
}

}  // namespace updater
