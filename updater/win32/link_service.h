// The link service, which hands out customer ids. Every call blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "updater/report_cipher.h"
#include "updater/report_documents.h"

namespace updater {

enum class ReportVerb { kPost = 0, kGet = 1 };

// One request with the form content type. True when an answer with status 200 and a body came,
// which is then appended to `answer`.
bool ReportHttpRequest(const std::wstring& url, ReportVerb verb, std::string_view body,
                       std::string& answer);

std::optional<Handshake> RequestLinkHandshake();
// Registers this machine under a handshake; gives the customer id, or an empty text.
std::wstring RequestCustomerId(const Handshake& handshake, const Identity& identity);
// Both steps.
std::wstring RegisterFirstRun(const Identity& identity);

}  // namespace updater
