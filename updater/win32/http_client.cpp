#include "updater/win32/http_client.h"

#include <utility>

#include "platform/files.h"
#include "updater/url.h"
#include "updater/win32/internet_request.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/text_conversion.h"
#include "updater/win32/wininet_functions.h"

namespace updater {
namespace {

constexpr size_t kLongestContentType = 511;
constexpr char kDelimiter[] = "----MULTI-PARTS-FORM-DATA-BOUNDARY";

constexpr std::wstring_view kGetHeaders = L"Accept: */*\r\n";
constexpr std::wstring_view kFormHeaders =
    L"Accept: */*\r\nContent-Type: application/x-www-form-urlencoded\r\n";
constexpr std::wstring_view kMultipartHeaders =
    L"Accept: */*\r\n"
    L"Content-Type: multipart/form-data; boundary=--MULTI-PARTS-FORM-DATA-BOUNDARY\r\n";

InternetRequest::Options OptionsFor(RequestKind kind, const std::wstring& agent,
                                    std::string_view body) {
  InternetRequest::Options options{.agent = agent,
                                   .version = L"HTTP/1.0",
                                   .flags = INTERNET_FLAG_KEEP_CONNECTION,
                                   .headers = kGetHeaders};
  if (kind == RequestKind::kFormPost || kind == RequestKind::kMultipartPost) {
    options.verb = L"POST";
    options.referrer = L"";
    options.flags |= INTERNET_FLAG_FORMS_SUBMIT;
    options.headers = kind == RequestKind::kFormPost ? kFormHeaders : kMultipartHeaders;
    options.body = body;
  }
  return options;
}

}  // namespace

RequestResult GenericHTTPClient::RequestEx(const std::wstring& url, RequestKind kind,
                                           const std::wstring& agent) {
  response_.clear();
  response_headers_.clear();
  const std::optional<std::string> body = BuildBody(kind);
  if (!body) return Fail(RequestResult::kNotSent);
  const std::optional<HttpUrlParts> parts = SplitUrl(url);
  const DWORD error =
      parts ? (WinInet().Loaded() ? WinInet().attempt_connect(0) : DWORD{ERROR_MOD_NOT_FOUND})
            : ERROR_INTERNET_INVALID_URL;
  if (error != ERROR_SUCCESS) {
    last_error_ = error;
    return RequestResult::kNotSent;
  }

  InternetRequest request;
  if (!request.Send(*parts, OptionsFor(kind, agent, *body))) return Fail(RequestResult::kNotSent);
  std::optional<std::wstring> headers = request.RawHeaders();
  if (!headers) return Fail(RequestResult::kNoAnswer);
  response_headers_ = std::move(*headers);
  if (request.Status() < HTTP_STATUS_OK || request.Status() >= HTTP_STATUS_AMBIGUOUS) {
    return RequestResult::kNoAnswer;
  }
  std::optional<std::string> answer = request.ReadBody(kLongestAnswer);
  if (!answer) return Fail(RequestResult::kNoAnswer);
  response_ = std::move(*answer);
  return response_.empty() ? RequestResult::kNoAnswer : RequestResult::kAnswered;
}

void GenericHTTPClient::SetRawBody(bool use_raw, std::string_view text) {
  use_raw_body_ = use_raw;
  raw_body_ = text;
}

std::wstring GenericHTTPClient::GetContentType(std::wstring_view file_name) {
  const size_t dot = file_name.rfind(L'.');
  const std::wstring extension(dot == file_name.npos ? file_name : file_name.substr(dot));
  const std::wstring type = ReadRegistryText(HKEY_CLASSES_ROOT, extension, L"Content Type");
  return type.empty() || type.size() > kLongestContentType ? L"application/octet-stream" : type;
}

std::optional<std::string> GenericHTTPClient::BuildBody(RequestKind kind) const {
  if (kind == RequestKind::kMultipartPost) return BuildMultipartBody();
  return use_raw_body_ ? raw_body_ : BuildFormBody();
}

std::string GenericHTTPClient::BuildFormBody() const {
  std::string body;
  for (const HttpFormField& field : fields_) {
    if (!body.empty()) body += '&';
    body += WideToAnsi(field.name) + '=' + PercentEncode(WideToUtf8(field.value));
  }
  return body;
}

std::optional<std::string> GenericHTTPClient::BuildMultipartBody() const {
  std::string body;
  for (const HttpFormField& field : fields_) {
    const std::string value = WideToUtf8(field.value);
    body += kDelimiter;
    body += "\r\nContent-Disposition: form-data; name=\"" + WideToUtf8(field.name) + '"';
    if (field.kind == HttpFormField::Kind::kText) {
      body += "\r\n\r\n" + value + "\r\n";
      continue;
    }
    const std::optional<std::string> contents = platform::ReadWholeFile(field.value);
    if (!contents) return std::nullopt;
    body += "; filename=\"" + value + "\"\r\n";
    body += "Content-Type: " + WideToUtf8(GetContentType(field.value)) + "\r\n\r\n";
    // Here and at the very end the services get a carriage return without a line feed.
    body += *contents + '\r';
  }
  return body + kDelimiter + "--\r";
}

RequestResult GenericHTTPClient::Fail(RequestResult result) {
  last_error_ = GetLastError();
  return result;
}

}  // namespace updater
