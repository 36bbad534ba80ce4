#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// What the language and report services are told the client is.
inline constexpr wchar_t kBrowserAgent[] = L"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.0)";

struct HttpFormField {
  enum class Kind { kText = 1, kFile = 2 };

  std::wstring name;
  std::wstring value;  // of a file field, the file's path
  Kind kind = Kind::kText;
};

enum class RequestKind { kGet = 1, kFormPost = 2, kMultipartPost = 3 };

enum class RequestResult {
  kNotSent = 0,
  kNoAnswer = 1,  // a status outside 2xx, or a body that is empty or broke off
  kAnswered = 2,
};

// Makes HTTP exchanges on the calling thread, one at a time.
class GenericHTTPClient {
 public:
  bool Request(const std::wstring& url, RequestKind kind, const std::wstring& agent) {
    return RequestEx(url, kind, agent) == RequestResult::kAnswered;
  }
  RequestResult RequestEx(const std::wstring& url, RequestKind kind, const std::wstring& agent);

  void AddField(HttpFormField field) { fields_.push_back(std::move(field)); }
  // With `use_raw`, a form POST sends `text` in place of the fields.
  void SetRawBody(bool use_raw, std::string_view text);

  // The last answer up to its first NUL, cut at 100000 bytes.
  std::string_view GetResponseText() const { return response_.c_str(); }
  const std::wstring& GetResponseHeaders() const { return response_headers_; }
  // The system's code for the last failure.
  DWORD last_error() const { return last_error_; }

  // The type that the registry gives the file's extension, else "application/octet-stream".
  static std::wstring GetContentType(std::wstring_view file_name);

 private:
  // Nothing when a field's file cannot be read.
  std::optional<std::string> BuildBody(RequestKind kind) const;
  std::string BuildFormBody() const;
  std::optional<std::string> BuildMultipartBody() const;
  RequestResult Fail(RequestResult result);

  std::vector<HttpFormField> fields_;
  std::string raw_body_;
  bool use_raw_body_ = false;
  std::string response_;
  std::wstring response_headers_;
  DWORD last_error_ = 0;
};

}  // namespace updater
