// What the elevated step takes from the user's side.
#include <gtest/gtest.h>

#include "updater/step_protocol.h"

namespace updater {
namespace {

const InstallRequest kRequest{
    .module = {.name = L"OCR", .is_common = true, .support_gg = L"TRUE", .chrome_accepted = true},
    .options = {.local_package = true, .home_page_offer = true},
    .editor_language = L"49016d"};

TEST(StepProtocol, AnInstallRequestArrivesAsItWasSent) {
  const std::optional<InstallRequest> read =
      DecodeInstallRequest(EncodeInstallRequest(kRequest).bytes());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->module.name, L"OCR");
  EXPECT_TRUE(read->module.is_common);
  EXPECT_EQ(read->module.support_gg, L"TRUE");
  EXPECT_FALSE(read->module.toolbar_accepted);
  EXPECT_TRUE(read->module.chrome_accepted);
  EXPECT_TRUE(read->options.local_package);
  EXPECT_FALSE(read->options.quiet);
  EXPECT_FALSE(read->options.search_offer);
  EXPECT_TRUE(read->options.home_page_offer);
  EXPECT_EQ(read->editor_language, L"49016d");
}

TEST(StepProtocol, RefusesAnythingElse) {
  const std::string sent = EncodeInstallRequest(kRequest).bytes();
  InstallRequest quoted = kRequest;
  quoted.module.name = L"OCR\" /x \"";
  InstallRequest long_name = kRequest;
  long_name.module.name.assign(261, L'a');
  InstallRequest quoted_language = kRequest;
  quoted_language.editor_language = L"\"";
  std::string not_a_flag = sent;
  not_a_flag[4 + 4 + 3 * 2] = 2;  // after the kind and the name, the common flag
  const std::pair<const char*, std::string> cases[] = {
      {"cut off", sent.substr(0, sent.size() - 1)},
      {"with more after it", sent + "x"},
      {"of another kind", MessageWriter(StepMessage::kOfferCheck).bytes() + sent.substr(4)},
      {"a quote in a name", EncodeInstallRequest(quoted).bytes()},
      {"a name too long", EncodeInstallRequest(long_name).bytes()},
      {"a quote in the language", EncodeInstallRequest(quoted_language).bytes()},
      {"a flag that is not one", not_a_flag},
      {"empty", ""},
  };
  for (const auto& [name, message] : cases) EXPECT_FALSE(DecodeInstallRequest(message)) << name;
}

}  // namespace
}  // namespace updater
