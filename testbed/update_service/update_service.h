// The stand-in for the update, language, report and link services, as a test program sees it. The
// product settings point at it from the start: updates and languages over https, the rest over
// http.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/product.h"

namespace stand_in {

inline constexpr char kUpdateListPath[] = "/addons/get_addons.php";
inline constexpr char kLanguageListPath[] = "/get_mts_xml.php";
inline constexpr char kUsageReportPath[] = "/desktop/tesseloPDF/plug_count.php";

// What an unscripted handshake and registration are answered with.
inline constexpr char kHandshakeKey[] = "SessionKey";
inline constexpr char kHandshakeToken[] = "#token";
inline constexpr char kCustomerId[] = "C-4711";

enum class Fault {
  kNone,
  kShortBody,  // the connection closes after half of the announced body
  kStall,      // nothing at all is sent until Release()
  kHold,       // the second half of the body is sent after Release()
  kNoLength,   // the body's length is not announced
  kChunked,    // the body comes in chunks, without a length
  kCutChunks,  // the connection closes after half of the body, before the last chunk
  kDrip,       // the body comes one byte at a time, a quarter of a second apart, until Release()
};

enum class Way {
  kHttps,
  kHttp,
  kUntrusted,  // https with a certificate of an unknown authority
  kRefused,    // a port where nothing listens
};

struct Reply {
  std::string body;
  int status = 200;
  Fault fault = Fault::kNone;
  std::wstring location;
  int repeat = 1;  // the body is sent this many times over
};

struct Request {
  std::string scheme;
  std::string method;
  std::string target;   // path and query
  std::string version;  // "HTTP/1.0"
  std::string headers;  // "Name: value\n" each
  std::string body;
};

// One test's use of the service. Unscripted, the service hands out handshakes, accepts whatever is
// posted, and answers 404 to the rest.
class UpdateService {
 public:
  UpdateService();
  UpdateService(const UpdateService&) = delete;
  UpdateService& operator=(const UpdateService&) = delete;
  // Releases what is held and restores the settings.
  ~UpdateService();

  static std::wstring Url(const std::string& path, Way way = Way::kHttps);

  // `route` is a path without its query, alone or after "GET " or "POST ". Gives its https address.
  std::wstring Serve(const std::string& route, const Reply& reply);
  // Lets the replies go on whose requests have arrived and that are stalled or held.
  void Release();
  // The requests so far whose target begins with `prefix`.
  std::vector<Request> Requests(const std::string& prefix = "") const;

  // Changes a product setting for the life of this object.
  void Override(const settings::Overridable& setting, const std::wstring& value);

 private:
  std::vector<std::pair<const wchar_t*, std::wstring>> replaced_settings_;
};

// Decrypts hexadecimal text with the openssl program.
std::string DecryptReport(const std::string& key, const std::string& hexadecimal);
// The same for a body sealed with the unscripted handshake; throws when its token is missing.
std::string UnsealReport(const std::string& body);

// Enciphers with an RC4 that is not the product's.
std::string EncipherLanguageFile(const std::string& document);

}  // namespace stand_in
