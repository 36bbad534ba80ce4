/*
 * Tests the HTTP client, the report request built for links, and the text conversions. The HTTP
 * tests send real requests to the test service, then compare both sides: what the client says
 * about the exchange, and the request as the service received it. The conversions need no service
 * and stand outside the fixture.
 */
#include "updater/win32/http_client.h"

#include "platform/registry_key.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/win32/link_service.h"
#include "updater/win32/text_conversion.h"

namespace updater {
namespace {

using stand_in::Fault;
using stand_in::UpdateService;
using stand_in::Way;
using testing::AllOf;
using testing::HasSubstr;

class HttpClient : public EngineTest {
 protected:
  // Returns the latest request as the service saw it. A failed exchange is noted but does not stop
  // the helper, so the service must hold at least one request.
  stand_in::Request Post(RequestKind kind) {
    EXPECT_TRUE(client_.Request(UpdateService::Url("/form"), kind, kBrowserAgent));
    return service_.Requests().back();
  }

  GenericHTTPClient client_;
};

TEST_F(HttpClient, TellsHowFarAnExchangeGot) {
  using enum RequestResult;
  const std::wstring good = service_.Serve("/good", {"answer"});
  // The second address has no scheme: std::size counts the final NUL, so 8 - 1 = 7 characters are
  // cut, and the client must assume HTTP. An answer of 150000 bytes is cut to 100000 and still
  // counts as an answer, while a body shorter than announced counts as none. The refused
  // connection must stay the last row, as its error is checked after the loop.
  const std::tuple<std::wstring, RequestResult, size_t> cases[] = {
      {good, kAnswered, 6},
      {UpdateService::Url("/good", Way::kHttp).substr(std::size("http://") - 1), kAnswered, 6},
      {service_.Serve("/created", {"answer", 201}), kAnswered, 6},
      {service_.Serve("/open", {.body = "answer", .fault = Fault::kNoLength}), kAnswered, 6},
      {service_.Serve("/long", {std::string(150000, 'x')}), kAnswered, 100000},
      {service_.Serve("/empty", {}), kNoAnswer, 0},
      {service_.Serve("/error", {"error page", 500}), kNoAnswer, 0},
      {service_.Serve("/moved", {.body = "moved", .status = 302, .location = good}), kNoAnswer, 0},
      {service_.Serve("/short", {.body = "answer", .fault = Fault::kShortBody}), kNoAnswer, 0},
      {UpdateService::Url("/good", Way::kUntrusted), kNotSent, 0},
      {UpdateService::Url("/good", Way::kRefused), kNotSent, 0},
  };
  for (const auto& [url, result, size] : cases) {
    EXPECT_EQ(client_.RequestEx(url, RequestKind::kGet, kBrowserAgent), result) << url;
    EXPECT_EQ(client_.GetResponseText().size(), size) << url;
  }
  EXPECT_EQ(client_.last_error(), 12029u);
  // The first two rows make these two requests. A third would mean that the client had followed
  // the redirection to the same address.
  EXPECT_EQ(service_.Requests("/good").size(), 2u);
}

TEST_F(HttpClient, PostsFieldsOrARawBodyAsAForm) {
  client_.AddField({L"a b", L"c \u00E9"});
  client_.AddField({L"d", L"&"});
  const stand_in::Request request = Post(RequestKind::kFormPost);
  // Values are percent-encoded from their UTF-8 bytes, so one accented letter gives two codes and
  // an ampersand cannot split the fields. The space in the name is sent as it is.
  EXPECT_EQ(request.body, "a b=c%20%C3%A9&d=%26");
  EXPECT_EQ(request.version, "HTTP/1.0");
  EXPECT_THAT(request.headers,
              AllOf(HasSubstr("Content-Type: application/x-www-form-urlencoded\n"),
                    HasSubstr("Accept: */*\n"),
                    HasSubstr("User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.0)\n")));
  EXPECT_TRUE(client_.GetResponseHeaders().starts_with(L"HTTP/1.0 200"));

  // A raw body goes out byte for byte, without encoding and without the fields added earlier.
  client_.SetRawBody(true, "raw \xFF&");
  EXPECT_EQ(Post(RequestKind::kFormPost).body, "raw \xFF&");
}

TEST_F(HttpClient, UploadsFilesWithTheirRegisteredType) {
  platform::RegistryKey::Create(HKEY_CLASSES_ROOT, L".sample").WriteString(L"Content Type", L"x/y");
  EXPECT_EQ(GenericHTTPClient::GetContentType(L"a.unknown"), L"application/octet-stream");
  // Two dots, so that the type must be looked up by the last extension alone.
  const std::filesystem::path file = root_ / "a.b.sample";
  client_.AddField({L"t", L"text"});
  client_.AddField({L"f", file, HttpFormField::Kind::kFile});
  // The file does not exist yet, and the request must fail rather than send a form without it. The
  // fields survive the failure, since the next request sends them without adding them again.
  EXPECT_FALSE(client_.Request(UpdateService::Url("/form"), RequestKind::kMultipartPost, L"agent"));

  Put(file, "bytes");
  const std::string delimiter = "----MULTI-PARTS-FORM-DATA-BOUNDARY";
  const stand_in::Request request = Post(RequestKind::kMultipartPost);
  // The header gives the boundary without the two dashes that precede it in the body.
  EXPECT_THAT(request.headers, HasSubstr("boundary=" + delimiter.substr(2) + '\n'));
  EXPECT_EQ(request.body,
            delimiter + "\r\nContent-Disposition: form-data; name=\"t\"\r\n\r\ntext\r\n" +
                delimiter + "\r\nContent-Disposition: form-data; name=\"f\"; filename=\"" +
                file.string() + "\"\r\nContent-Type: x/y\r\n\r\nbytes\r" + delimiter + "--\r");
}

TEST_F(HttpClient, AReportRequestSucceedsOnlyWithAnAnswer) {
  // Answers are appended to this text. The failed requests must leave it alone, so the error page
  // of the first one may not show up at the end.
  std::string answer = "so far ";
  for (const std::wstring& url :
       {service_.Serve("/error", {"page", 500}), service_.Serve("/empty", {}),
        UpdateService::Url("/", Way::kRefused)}) {
    EXPECT_FALSE(ReportHttpRequest(url, ReportVerb::kPost, "body", answer)) << url;
  }
  EXPECT_TRUE(ReportHttpRequest(service_.Serve("/ok", {"good"}), ReportVerb::kGet, "", answer));
  EXPECT_EQ(answer, "so far good");
}

TEST(TextConversion, DropsTheByteOrderMarkAndEndsAtANul) {
  // The explicit length of 7 keeps the NUL and the "b" in the input; without it the string would
  // end before them and the test would prove nothing.
  EXPECT_EQ(Utf8ToWide(std::string("\xEF\xBB\xBF\xC3\xA9\0b", 7)), L"\u00E9");
  EXPECT_EQ(AnsiToWide("\x80"), L"\u20AC");
  // The second character has no place in the ANSI code page and becomes a question mark instead of
  // failing the conversion.
  EXPECT_EQ(WideToAnsi(std::wstring(L"\u20AC\u4E2D\0b", 4)), "\x80?");
  EXPECT_EQ(WideToUtf8(L""), "");
}

}  // namespace
}  // namespace updater
