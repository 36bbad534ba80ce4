#include "testbed/update_service/update_service.h"

#include <stdexcept>
#include <string_view>

#include "platform/registry_key.h"
#include "platform/text.h"
#include "settings/win32/overrides.h"
#include "testbed/update_service/control_channel.h"

namespace stand_in {
namespace {

// In the order of the enumerations.
constexpr const char* kFaultNames[] = {"",          "short-body", "stall",      "hold",
                                       "no-length", "chunked",    "cut-chunks", "drip"};
constexpr const char* kWayNames[] = {"https", "http", "untrusted", "refused"};
constexpr size_t kRequestFields = 6;

// Writes to the 32-bit view of the registry, whichever kind of process calls.
void WriteSetting(const wchar_t* name, const std::wstring& value) {
  platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, settings::kOverrideKey,
                                KEY_WRITE | KEY_WOW64_32KEY)
      .WriteString(name, value);
}

}  // namespace

UpdateService::UpdateService() { Command({"reset"}); }

UpdateService::~UpdateService() {
  Release();
  // Newest first, so that a setting changed twice gets its first value back: going from A to B to
  // C stores A and B, then restores B and finally A.
  for (; !replaced_settings_.empty(); replaced_settings_.pop_back()) {
    WriteSetting(replaced_settings_.back().first, replaced_settings_.back().second);
  }
}

std::wstring UpdateService::Url(const std::string& path, Way way) {
  return platform::Widen(Command({"address", kWayNames[static_cast<int>(way)]}).at(0) + path);
}

std::wstring UpdateService::Serve(const std::string& route, const Reply& reply) {
  Command({"serve", route, reply.body, std::to_string(reply.status),
           kFaultNames[static_cast<int>(reply.fault)], platform::Narrow(reply.location),
           std::to_string(reply.repeat)});
  // Drops the method before the path: "POST /x" gives the address of "/x". A route without a slash
  // makes substr() throw.
  return Url(route.substr(route.find('/')));
}

void UpdateService::Release() { Command({"release"}); }

std::vector<Request> UpdateService::Requests(const std::string& prefix) const {
  const std::vector<std::string> fields = Command({"requests"});
  std::vector<Request> requests;
  // The requests arrive as one flat list, so twelve fields are two requests. The loop ends only on
  // an exact multiple of kRequestFields.
  for (auto field = fields.begin(); field != fields.end(); field += kRequestFields) {
    Request request{field[0], field[1], field[2], field[3], field[4], field[5]};
    if (request.target.starts_with(prefix)) requests.push_back(std::move(request));
  }
  return requests;
}

void UpdateService::Override(const settings::Overridable& setting, const std::wstring& value) {
  // The value in force must be read before it is overwritten. Only the pointer to the name is
  // kept, so the name must outlive this object.
  replaced_settings_.emplace_back(setting.name, settings::Get(setting));
  WriteSetting(setting.name, value);
}

std::string DecryptReport(const std::string& key, const std::string& hexadecimal) {
  return Command({"decrypt_report", key, hexadecimal}).at(0);
}

std::string UnsealReport(const std::string& body) {
  const std::string_view token = kHandshakeToken;
  if (!body.ends_with(token)) throw std::runtime_error("not a sealed report: " + body);
  // What precedes the token is the hexadecimal text: "A1B2#token" leaves "A1B2".
  return DecryptReport(kHandshakeKey, body.substr(0, body.size() - token.size()));
}

std::string EncipherLanguageFile(const std::string& document) {
  return Command({"encipher_language_file", document}).at(0);
}

}  // namespace stand_in
