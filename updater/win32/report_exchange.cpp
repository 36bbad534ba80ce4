#include "updater/win32/report_exchange.h"

#include "updater/report_cipher.h"
#include "updater/report_documents.h"
#include "updater/win32/http_client.h"

namespace updater {

bool PostReport(const std::wstring& url, std::string_view body) {
  GenericHTTPClient client;
  client.SetRawBody(true, body);
  return client.Request(url, RequestKind::kFormPost, kBrowserAgent);
}

bool PostSealedReport(const std::wstring& url, std::string_view report) {
  GenericHTTPClient client;
  if (!client.Request(url + kHandshakeQuery, RequestKind::kGet, kBrowserAgent)) return false;
  const std::optional<Handshake> handshake = ParseHandshake(client.GetResponseText());
  return handshake && PostReport(url, handshake->Seal(report));
}

}  // namespace updater
