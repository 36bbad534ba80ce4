#include "updater/win32/link_service.h"

#include "settings/win32/overrides.h"
#include "updater/text.h"
#include "updater/win32/internet_request.h"
#include "updater/win32/network_adapters.h"

namespace updater {
namespace {

std::wstring LinkServiceUrl() { return settings::Get(settings::kLinkService) + L"/redirect.php"; }

}  // namespace

bool ReportHttpRequest(const std::wstring& url, ReportVerb verb, std::string_view body,
                       std::string& answer) {
  const InternetRequest::Options options{
      .verb = verb == ReportVerb::kPost ? L"POST" : L"GET",
      .version = L"HTTP/1.0",
      .headers = L"Content-Type:   application/x-www-form-urlencoded\r\n",
      .body = body};
  InternetRequest request;
  const std::optional<HttpUrlParts> parts = SplitUrl(url);
  if (!parts || !request.Send(*parts, options) || request.Status() != HTTP_STATUS_OK) return false;
  const std::string received = request.ReadBody(kLongestAnswer).value_or("");
  answer += received;
  return !received.empty();
}

std::optional<Handshake> RequestLinkHandshake() {
  std::string answer;
  if (!ReportHttpRequest(LinkServiceUrl() + kHandshakeQuery, ReportVerb::kGet, {}, answer)) {
    return std::nullopt;
  }
  // This service's key line runs to the first line feed, less the carriage return before it.
  const auto [line, token, found] = SplitAtFirst<char>(answer, "\n");
  if (!found || line.empty()) return std::nullopt;
  return Handshake{std::string(line.substr(0, line.size() - 1)), std::string(token)};
}

std::wstring RequestCustomerId(const Handshake& handshake, const Identity& identity) {
  const std::string body = handshake.Seal(BuildIdentityDocument(identity, GetMacAddressList()));
  std::string answer;
  if (!ReportHttpRequest(LinkServiceUrl(), ReportVerb::kPost, body, answer)) return {};
  return ReadServiceAnswer(answer).customer_id;
}

std::wstring RegisterFirstRun(const Identity& identity) {
  const std::optional<Handshake> handshake = RequestLinkHandshake();
  return handshake ? RequestCustomerId(*handshake, identity) : L"";
}

}  // namespace updater
