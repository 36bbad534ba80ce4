#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "updater/report_cipher.h"
#include "updater/report_documents.h"

namespace updater {
namespace {

using testing::FieldsAre;
using testing::HasSubstr;

std::string WithoutLineBreaks(std::string document) {
  std::erase_if(document, [](char c) { return c == '\r' || c == '\n'; });
  return document;
}

FirstRunSwitches Switches(const std::vector<std::wstring>& arguments) {
  return ParseFirstRunSwitches(arguments).value();
}

TEST(ReportCipher, IsAesWithZeroPaddingOfKeyAndText) {
  // FIPS 197, appendix C.1; the key's seventeenth byte does not count.
  const std::string key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F!", 17);
  const std::string block("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF", 16);
  EXPECT_EQ(ReportCipher(CipherMode::kEncrypt, key, block), "69C4E0D86A7B0430D8CDB78070B4C55A");
  EXPECT_EQ(ReportCipher(CipherMode::kDecrypt, key, "69c4e0d86a7b0430d8cdb78070b4c55a"), block);

  const std::string sealed = ReportCipher(CipherMode::kEncrypt, "ABC", "seventeen letters");
  EXPECT_EQ(sealed.size(), 64u);
  EXPECT_EQ(ReportCipher(CipherMode::kDecrypt, "ABC", sealed), "seventeen letters");
  for (const std::string& broken : {sealed + "0", sealed + "00", "-1" + sealed.substr(2),
                                    "0G" + sealed.substr(2), std::string()}) {
    EXPECT_EQ(ReportCipher(CipherMode::kDecrypt, "ABC", broken), "");
  }
}

TEST(ReportEndpoint, FollowsProductLanguageAndRemoval) {
  using enum ReportService;
  const auto endpoint = [](const wchar_t* product, const wchar_t* language, bool uninstall) {
    return ChooseReportEndpoint(
        {.product_id = product, .language = language, .uninstall = uninstall});
  };
  EXPECT_THAT(endpoint(L"3", L"zh_cn", true),
              FieldsAre(kReport, L"/desktop/VelmoCarrowmede/pis.php", false));
  EXPECT_THAT(endpoint(L"1", L"ZH_CN", true),
              FieldsAre(kViewerReport, L"/desktop/scrivo/r.php", false));
  EXPECT_THAT(endpoint(L"4", L"zh_cn", false),
              FieldsAre(kReport, L"/desktop/tesseloPDF/r.php", true));
  EXPECT_THAT(endpoint(L"4", L"en_us", true), FieldsAre(kGlobalReport, L"/tesselo/r.php", true));
  EXPECT_THAT(endpoint(L"1", L"en_us", false), FieldsAre(kReport, L"/desktop/scrivo/r.php", true));
  EXPECT_THAT(endpoint(L"1", L"en_us", true), FieldsAre(kSurvey, L"/survey/scrivo/g.php", true));
}

TEST(InstallationDocument, CarriesEverySwitch) {
  // clang-format off
  const FirstRunSwitches switches = Switches({
      L"/uninstall", L"0", L"/version", L"6.0.3.1", L"/appname", L"A&B", L"/ScrivoLang", L"de_de",
      L"/edition", L"E", L"/green", L"g", L"/newuser", L" 0 ", L"/AgencyID", L"7",
      L"/AgentName", L"\u00C4", L"/StartDate", L"today", L"/installkingsoftoffice", L"k",
      L"/defaultkingsoft", L"d", L"/installbaidu", L"b", L"/asktoolbar", L"a", L"/homepage", L"h",
      L"/installv9", L"v", L"/v9_lang", L"l", L"/install22fine", L"f", L"/installyoudao", L"y.exe",
      L"/installjoyinker", L"j", L"/sethao123homepage", L"o"});
  // clang-format on
  EXPECT_EQ(WithoutLineBreaks(BuildInstallationDocument(
                switches, {.mac_addresses = L"00-01", .uuid = L"U", .youdao_installed = true})),
            R"(<?xml version="1.0" encoding="utf-8"?><xmlrequest><mac>00-01</mac><uuid>U</uuid>)"
            R"(<firstRunDate>today</firstRunDate><data><product id="4" version="6.0.3.0001" )"
            R"(name="A&amp;B" language="de_de" edition="E" green="g"/><newuser status="0"/>)"
            "<agent id=\"7\" name=\"\xC3\x84\"/><settings>"
            R"(<kingsoftoffice status="k" defaultprogram="d"/>)"
            R"(<baidu_tool status="b" language="de_de"/><ask_tool status="a" homepage="h"/>)"
            R"(<elex_v9 status="v" language="l"/><find22 status="f" language="l"/>)"
            R"(<youdao status="1" language="de_de"/><joyinker status="j"/><hao123 status="o"/>)"
            R"(</settings></data></xmlrequest>)");
}

TEST(InstallationDocument, OfARemovalNamesTheCustomerAndHasNoSettings) {
  const FirstRunSwitches switches =
      Switches({L"/productid", L"2", L"/wpsdownloadtool", L"w", L"/installkingsoftoffice", L"k"});
  EXPECT_EQ(
      WithoutLineBreaks(BuildInstallationDocument(switches, {.customer_id = L"C"})),
      R"(<?xml version="1.0" encoding="utf-8"?><xmlrequest><customerID>C</customerID>)"
      R"(<mac/><uuid/><firstRunDate>None</firstRunDate><data><product id="2" )"
      R"(version="5.4.1122" name="Velmo TesseloPDF" language="en_us" edition=""/>)"
      R"(<agent id="1" name="Velmo"><kingsoftoffice status="0"/></agent></data></xmlrequest>)");
}

TEST(UsageDocument, TakesTheLanguageFromAnOcrName) {
  for (const auto& [name, plug] : {std::pair{L"OCR_de_de", R"(name="OCR" language="de_de")"},
                                   {L"OCR", R"(name="OCR" language="")"},
                                   {L"Speller", R"(name="Speller" language="en_us")"},
                                   {L"An OCR", R"(name="An OCR")"}}) {
    EXPECT_THAT(WithoutLineBreaks(BuildUsageDocument(
                    {.product_language = L"zh_cn", .plug_name = name, .plug_version = L"2"})),
                HasSubstr(std::string("<plug ") + plug + " version=\"2\"/><user/></data>"));
  }
}

TEST(IdentityDocument, HasAddressesWithoutDashesOrAStandIn) {
  EXPECT_EQ(WithoutLineBreaks(BuildIdentityDocument({L"7", L"6.0", L"de_de"}, L"00-01|02-03")),
            R"(<?xml version="1.0" encoding="UTF-8"?><xmlrequest><product name="TesseloPDF" )"
            R"(version="6.0" language="de_de"/><distributor id="7"/><mac>0001|0203</mac>)"
            R"(<firstRun/><deviceID/></xmlrequest>)");
  EXPECT_THAT(BuildIdentityDocument({}, L""), HasSubstr("<mac>UnknownMAC</mac>"));
}

TEST(ServiceAnswer, GivesACustomerOnlyWithTheCodeOk) {
  const std::string rest = "</code><customerID>C</customerID><firstRunDate>D</firstRunDate></r>";
  EXPECT_THAT(ReadServiceAnswer("<r><code>OK" + rest), FieldsAre(L"OK", L"C", L"D"));
  EXPECT_THAT(ReadServiceAnswer("<r><code>ok" + rest), FieldsAre(L"ok", L"", L""));
  EXPECT_THAT(ReadServiceAnswer(""), FieldsAre(L"", L"", L""));
}

}  // namespace
}  // namespace updater
