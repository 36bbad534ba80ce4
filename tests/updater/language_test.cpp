#include <gtest/gtest.h>

#include "core/crypto/rc4.h"

#include "language/language_codes.h"
#include "language/language_file.h"
#include "updater/language_lookup.h"

namespace updater {
namespace {

using language::Query;
using language::WindowEntry;

TEST(LanguageCodes, NameTheirFiles) {
  for (const auto& [code, name] : {std::pair{49001, L""},
                                   {49002, L"lang_ar_ae.xml"},
                                   {49016, L"lang_de_de.xml"},
                                   {49039, L"lang_es_la.xml"},
                                   {49040, L""},
                                   {49101, L""},
                                   {49111, L""},
                                   {49139, L"mts_lang_es_la.xml"},
                                   {0, L""}}) {
    EXPECT_EQ(GetLanguageFileName(code), name);
  }
  EXPECT_EQ(GetLanguagePart(49116), L"de_de");
  EXPECT_EQ(GetLanguagePart(49001), L"en_us");
}

TEST(LanguageCodes, FollowTheSystemsLanguage) {
  for (const auto& [system, code] : {std::pair{0x0C0A, 49039},
                                     {2052, 49007},
                                     {3076, 49037},
                                     {0x0807, 49016},
                                     {1046, 49025},
                                     {2070, 49001},
                                     {1033, 49001}}) {
    EXPECT_EQ(language::CodeForSystemLanguage(system), code) << system;
  }
}

TEST(LanguageTexts, UnescapingStopsAtTheFirstOtherBackslash) {
  EXPECT_EQ(language::UnescapeText(LR"(a\tb\nc\)"), L"a\tb\nc\\");
  EXPECT_EQ(language::UnescapeText(LR"(\t\x\n)"), L"\t\\x\\n");
  EXPECT_EQ(language::UnescapeText(LR"(a\\n)"), LR"(a\\n)");
}

TEST(LanguageTexts, AreFoundBySectionEntryAndKey) {
  const language::LanguageTree tree = language::ParseLanguageFile(L"mts_lang_de_de.xml", R"(<l>
    <Strings><s id="5" text="a\tb"/></Strings>
    <Strings><s id="6" text="in a second section"/></Strings>
    <Dialogs><d id="About" left="1" top="2" width="3" height="4">
      <g><c id="7" text=""/><c id="8" text="hidden by the direct child"/></g>
      <g><g><c id="7" text="deep"/></g></g>
      <c id="8" left="1" top="2" width="3" height="4"/>
      <c id="9" text="t" left="0" top="-1" width="0" height="4x"/>
      <c id="10" text="t" left="1" top="2" width="3"/>
    </d></Dialogs></l>)",
                                                                  "unused");
  const auto window = [&](const wchar_t* key) {
    return language::SplitAllAttrib(
        LookupText(tree.get(), "Dialogs", L"ABOUT", key, Query::kAllAttrib));
  };
  EXPECT_EQ(LookupText(tree.get(), "Strings", L"5", L"", Query::kText), L"a\tb");
  EXPECT_EQ(LookupText(tree.get(), "Strings", L"6", L"", Query::kText), L"");
  EXPECT_EQ(LookupText(tree.get(), "Menus", L"5", L"1", Query::kText), L"");
  EXPECT_EQ(window(L"0"), (WindowEntry{L"", 1, 2, 3, 4}));
  EXPECT_EQ(window(L"7"), (WindowEntry{L"deep"}));
  EXPECT_EQ(window(L"8"), WindowEntry{});
  EXPECT_EQ(window(L"9"), (WindowEntry{L"t", 0, -1, -1, 4}));
  EXPECT_EQ(window(L"10"), (WindowEntry{L"t"}));
}

// A file that the network cut short still parses, since the reader forgives; it is not whole.
TEST(LanguageFiles, AreWholeOnlyUpToTheRootsEnd) {
  const std::string document = R"(<l version="6.0" lastdate="June">
    <Strings><s id="5" text="a"/><s id="6" text="b"/></Strings></l>)";
  const std::string key = "key";
  std::string enciphered = document;
  Rc4CryptBuffer(reinterpret_cast<uint8_t*>(enciphered.data()), enciphered.size(),
                 reinterpret_cast<const uint8_t*>(key.data()), key.size());
  for (const auto& [name, contents] :
       {std::pair{L"mts_lang_de_de.xml", document}, {L"lang_de_de.xml", enciphered}}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    EXPECT_TRUE(language::IsWholeLanguageFile(name, contents, key));
    for (const size_t cut : {document.size() - 1, document.size() / 2, size_t{20}}) {
      EXPECT_TRUE(language::ParseLanguageFile(name, contents.substr(0, cut), key)) << cut;
      EXPECT_FALSE(language::IsWholeLanguageFile(name, contents.substr(0, cut), key)) << cut;
    }
  }
  EXPECT_FALSE(language::IsWholeLanguageFile(L"lang_de_de.xml", enciphered, ""));
  EXPECT_FALSE(language::IsWholeLanguageFile(L"lang_de_de.xml", document, key));
  EXPECT_FALSE(language::IsWholeLanguageFile(L"mts_lang_de_de.xml", "Not Found", key));
}

}  // namespace
}  // namespace updater
