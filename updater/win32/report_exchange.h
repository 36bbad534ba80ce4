// Delivering a report. Both calls block, and are true when the service has answered the report.
#pragma once

#include <string>
#include <string_view>

namespace updater {

bool PostReport(const std::wstring& url, std::string_view body);

// Gets a handshake from the same address first, and posts the report sealed with it.
bool PostSealedReport(const std::wstring& url, std::string_view report);

}  // namespace updater
