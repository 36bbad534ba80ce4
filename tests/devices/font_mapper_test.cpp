/*
 * Checks which face a font request leads to, from standard names and system fonts to the built-in
 * substitutes. FakeSystem plays the operating system: it lists its fonts, opens them by query or
 * by name, serves their tables, and records the queries and whole-file reads for the tests to
 * inspect. The fixtures route a request through the mapper and compare the PostScript name of the
 * face or the recorded substitution. The fake has to outlive the font manager, because its
 * destructor expects all handles to have been released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>

#include "core/byte_order.h"
#include "graphics/fonts/font_tables.h"
#include "tests/devices/engine.h"
#include "tests/support/allocation_probe.h"

namespace {

using enum CKW_SubstituteFont::Flags;
constexpr int kDescribed = FontRequest::kHasWeightAndAngle;

// The two switches let one font fail in either kind of lookup, which is how the tests steer the
// mapper into its fallbacks.
struct FakeFont {
  std::string name;
  std::string file = test::ReadBytes(TestFont("plain.ttf"));
  Charset charset = Charset::kAnsi;
  bool matches = true;        // CreateMatchingFont finds it.
  bool found_by_name = true;  // FindFontByName does.
  int member = -1;            // Its place in the file, if that is a collection.
  std::string name_table = "";
};

class FakeSystem final : public IKW_SystemFontInfo {
 public:
  ~FakeSystem() override { EXPECT_EQ(open_handles_, 0); }

  // Nothing to free: the tests own this object, and the manager only lets go of it.
  void Release() override {}
  bool EnumerateSystemFonts(CKW_FontMapper& mapper) override {
    ++enumerations;
    for (const FakeFont& font : fonts) mapper.AddInstalledFont(font.name, font.charset);
    return true;
  }
  FontHandle CreateMatchingFont(const SystemFontQuery& query, bool&) override {
    // Recorded before the answer is known, so queries that find nothing can be examined too.
    queries.push_back(query);
    return Open(stand_in.empty() ? query.face : stand_in, &FakeFont::matches);
  }
  FontHandle FindFontByName(const std::string& face) override {
    return Open(face, &FakeFont::found_by_name);
  }
  uint32_t ReadFontTable(FontHandle handle, uint32_t tag, std::span<uint8_t> buffer) override {
    const std::string_view table = Table(FontOf(handle), tag);
    // An empty buffer asks for the size alone; a second call with a buffer of that size fetches
    // the data.
    if (buffer.empty()) return table.size();
    // Only a buffer as large as the whole file counts, so size queries and smaller reads leave the
    // counter alone.
    if (buffer.size() == FontOf(handle).file.size()) ++whole_reads;
    return table.copy(reinterpret_cast<char*>(buffer.data()), buffer.size());
  }
  std::optional<std::string> QueryFaceName(FontHandle font) override { return FontOf(font).name; }
  std::optional<Charset> QueryCharset(FontHandle font) override { return FontOf(font).charset; }
  int GetFaceIndex(FontHandle) override { return 0; }
  void ReleaseFontHandle(FontHandle) override { --open_handles_; }
  void* GetSubstituteHandle(FontHandle font) override { return font; }

  // Handles are the addresses of these elements, so the container must not move them as it grows,
  // which a list guarantees.
  std::list<FakeFont> fonts;
  std::string stand_in;  // If set, the answer to every query.
  std::vector<SystemFontQuery> queries;
  int enumerations = 0;
  int whole_reads = 0;

 private:
  static FakeFont& FontOf(FontHandle handle) { return *static_cast<FakeFont*>(handle); }

  static std::string_view Table(const FakeFont& font, uint32_t tag) {
    if (tag == kNameTableTag) return font.name_table;
    if (font.member < 0) return tag == kWholeFontTag ? font.file : std::string_view();
    // A collection starts with a 12-byte header followed by a 4-byte offset for each member, so
    // member 3 has its offset at byte 24.
    const uint32_t offset = LoadBigEndian<uint32_t>(&AsBytes(font.file)[12 + 4 * font.member]);
    // The collection tag yields the file from its start; other tags reaching this line yield it
    // from the member's offset onwards.
    return std::string_view(font.file).substr(tag == kCollectionTag ? 0 : offset);
  }

  // Takes the switch to obey as a member pointer, so both lookups share this code and the count of
  // open handles. Names must match exactly here; any tolerance has to come from the mapper.
  FontHandle Open(const std::string& name, bool FakeFont::*allowed) {
    const auto font = std::ranges::find(fonts, name, &FakeFont::name);
    if (font == fonts.end() || !((*font).*allowed)) return nullptr;
    ++open_handles_;
    return &*font;
  }

  int open_handles_ = 0;
};

class FontMapperAlone : public testing::Test {
 protected:
  FT_Face Choose(const FontRequest& request) {
    // Cleared first, so that nothing recorded for an earlier request is mistaken for a result of
    // this one.
    substitute_ = {};
    return manager_.mapper().ChooseSubstituteFont(request, substitute_);
  }

  // The PostScript name of the chosen face.
  std::string Chosen(const FontRequest& request) {
    const FT_Face face = Choose(request);
    return face ? FT_Get_Postscript_Name(face) : "nothing";
  }

  // Declared first and so destroyed last, after the manager has returned its handles.
  FakeSystem system_;
  CKW_LockObject engine_lock_;
  CKW_FontManager manager_{engine_lock_};
  CKW_SubstituteFont substitute_;
};

// The plain fixture has no system source and can only give built-in faces; this one adds the fake
// before the test starts.
class FontMapper : public FontMapperAlone {
 protected:
  FontMapper() { manager_.InstallSystemFontSource(UniqueSystemFontInfo(&system_)); }
};

TEST_F(FontMapperAlone, GivesStandardNamesAndAliasesTheirBuiltinFont) {
  const std::pair<const char*, const char*> cases[] = {
      {"Courier New", "VelmoFixedOTF"},
      {"CourierStd-Bold", "VelmoFixedOTF-Bold"},
      {"couriernewps-bolditalicmt", "VelmoFixedOTF-BoldItalic"},
      {"Courier,Italic", "VelmoFixedOTF-Italic"},
      {"ArialMT", "VelmoSansOTF"},
      {"Arial,Bold", "VelmoSansOTF-Bold"},
      {"Helvetica-BoldOblique", "VelmoSansPS-BoldItalic"},
      {"Arial Italic", "VelmoSansOTF-Italic"},
      {"Times New Roman", "VelmoSerifOTF"},
      {"TimesBold", "VelmoSerifOTF-Bold"},
      {"TimesNewRomanPSMT,BoldItalic", "VelmoSerifOTF-BoldItalic"},
      {"TIMES-ITALIC", "VelmoSerifOTF-Italic"},
      {"SymbolMT", "VelmoSymbolOTF"},
      {"ZapfDingbats", "VelmoDingbatsOTF"},
      {"", "VelmoSansMM"},
  };
  for (const auto& [name, program] : cases) {
    EXPECT_EQ(Chosen({name}), program);
    EXPECT_TRUE(substitute_.flags & kBuiltin) << name;
  }
  // An alias leads to the very same face object, not to a second copy of it.
  EXPECT_EQ(Choose({"Arial"}), Choose({"Helvetica"}));
  EXPECT_FALSE(CKW_FontManager::GetBuiltinFont(16));
  EXPECT_FALSE(CKW_FontManager::GetBuiltinFont(-1));
}

TEST_F(FontMapperAlone, GivesOtherFontsAFaceWithAxes) {
  // The weight of 600 is recorded as 480 for the serif face, while the angle passes unchanged.
  EXPECT_EQ(Chosen({"Quill", false, kDescribed | FontRequest::kSerif, 600, -9}), "VelmoSerifMM");
  EXPECT_EQ(
      std::tie(substitute_.family, substitute_.flags, substitute_.weight, substitute_.italic_angle),
      std::tuple("Velmo Serif", kMultipleMaster | kBuiltin, 480, -9));

  // Without the flag for weight and angle, the 600 and -9 are ignored and 400 and 0 take their
  // place.
  EXPECT_EQ(Chosen({"Quill", false, 0, 600, -9}), "VelmoSansMM");
  EXPECT_EQ(std::tie(substitute_.family, substitute_.weight, substitute_.italic_angle),
            std::tuple("Velmo Sans", 400, 0));
}

TEST_F(FontMapper, AsksTheSystemForTheRightFont) {
  using enum Charset;
  using R = FontRequest;
  system_.fonts = {{"Quill Sans"}, {"Quill Italic"}, {"Forte"}, {"quill-sans"}};
  // A style in a standard name beats the described one, so "Arial,Bold" described as 300 asks for
  // 700, whereas "Other-Bold" keeps 300. Installed names match despite spaces, hyphens and case:
  // "QuillSans-BoldItalic" asks for "quill-sans". The code page selects the charset, so 936 asks
  // for kGb2312, and a leading @ is dropped.
  const std::pair<FontRequest, SystemFontQuery> cases[] = {
      {{"Arial,Bold", false, kDescribed, 300, -9}, {700, false, kAnsi, 0, "Helvetica-Bold"}},
      {{"Times-Roman,Italic", false, R::kSymbolic}, {400, true, kAnsi, 0x10, "Times-Italic"}},
      {{"CourierStd,BoldItalic"}, {700, true, kAnsi, 0x01, "Courier-BoldOblique"}},
      {{"TimesNewRoman,Narrow"}, {400, false, kAnsi, 0x10, "TimesNewRoman,Narrow"}},
      {{"QuillSans-BoldItalic"}, {700, true, kAnsi, 0, "quill-sans"}},
      {{"QuillItalic"}, {400, true, kAnsi, 0, "Quill Italic"}},
      {{"Quill-Italic"}, {400, false, kAnsi, 0, "Quill"}},
      {{"Quill,Italic"}, {400, false, kAnsi, 0, "Quill"}},
      {{"ForteMT"}, {400, false, kAnsi, 0, "Forte"}},
      {{"AGaramondPro-Regular"}, {400, false, kAnsi, 0, "Adobe Garamond Pro"}},
      {{"BankGothicBT-Medium"}, {400, false, kAnsi, 0, "BankGothic Md BT"}},
      {{"OldFrenchScript"}, {400, false, kAnsi, 0, "FrenchScriptMT"}},
      {{"PalaceScript,Bold"}, {400, false, kAnsi, 0, "ScriptMTBold"}},
      {{"Other-Bold", false, kDescribed | 0xB, 300, -9}, {300, true, kAnsi, 0x51, "Other"}},
      {{"Other", false, R::kItalic}, {400, true, kAnsi, 0, "Other"}},
      {{"MyriadPro-Bold", false, R::kSerif}, {700, false, kAnsi, 0, "MyriadPro"}},
      {{"Symbol", true, R::kSymbolic}, {400, false, kSymbol, 0, "Symbol"}},
      {{"@MS Other", true, 0, 0, 0, 932}, {400, false, kShiftJis, 0, "MS Other"}},
      {{"Song,Bold", false, 0, 0, 0, 936}, {700, false, kGb2312, 0, "Song"}},
      {{"Other", false, R::kSymbolic, 0, 0, 1251}, {400, false, kDefault, 0, "Other"}},
  };
  for (const auto& [request, expected] : cases) {
    // Cleared so that the first entry belongs to this request.
    system_.queries.clear();
    Choose(request);
    const SystemFontQuery& asked = system_.queries.at(0);
    EXPECT_EQ(asked, expected) << request.name << " asked for " << asked.face;
  }
  // The list of installed fonts is fetched once and serves all these requests.
  EXPECT_EQ(system_.enumerations, 1);
}

TEST_F(FontMapper, RecordsWhatTheSystemFontLacks) {
  const std::span<const uint8_t> bold_italic = *CKW_FontManager::GetBuiltinFont(6);
  system_.fonts = {{"Plain"}, {"Styled", {bold_italic.begin(), bold_italic.end()}}};
  // Weight and angle record what the face itself does not supply. "Plain,BoldItalic" gets 700 and
  // -12 because its file is upright and regular; "Styled,BoldItalic" gets 0 and 0 because its file
  // already has both.
  const struct {
    FontRequest request;
    const char* stand_in;
    int weight;
    int angle;
    int flags;
  } cases[] = {
      {{"Plain"}, "Plain", 0, 0, kExact},
      {{"Plain,BoldItalic", false, kDescribed, 0, -20}, "Plain", 700, -12, kExact},
      {{"Styled,BoldItalic"}, "Styled", 0, 0, kExact},
      {{"Styled"}, "Styled", 400, 0, kExact},
      {{"Other", false, kDescribed, 600, -20}, "Plain", 600, -20, 0},
      {{"Other", false, kDescribed, 0, -4}, "Plain", 0, 0, 0},
      {{"Arial"}, "Plain", 0, 0, kExact | kBuiltin},
  };
  for (const auto& [request, stand_in, weight, angle, flags] : cases) {
    system_.stand_in = stand_in;
    ASSERT_TRUE(Choose(request));
    EXPECT_EQ(std::tie(substitute_.family, substitute_.weight, substitute_.italic_angle,
                       substitute_.flags),
              std::tuple(stand_in, weight, angle, flags))
        << request.name;
  }

  system_.fonts.front().charset = Charset{204};
  Choose({.name = "Plain", .code_page = 1251});
  // The charset reported is the installed font's own.
  EXPECT_EQ(substitute_.charset, Charset{204});
  EXPECT_EQ(substitute_.system_font, &system_.fonts.front());
}

TEST_F(FontMapper, FallsBackWhenTheSystemMatchesNothing) {
  system_.fonts = {{.name = "By Name", .matches = false},
                   {.name = "Gone", .matches = false, .found_by_name = false},
                   {.name = "Hei", .charset = Charset::kGb2312, .matches = false},
                   {.name = "Ming", .charset = Charset::kBig5, .found_by_name = false}};
  // The flags tell which route was taken. "Gone" is listed but cannot be opened, so it keeps
  // kExact yet ends at a built-in face. Code page 936 finds "Hei" by its charset; 950 finds
  // "Ming", which will not open by name, and gives nothing; 949 has no installed font at all and
  // falls back.
  const struct {
    FontRequest request;
    const char* chosen;
    int flags;
  } cases[] = {
      {{"ByName"}, "QuillSans", kExact},
      {{"Gone"}, "VelmoSansMM", kExact | kMultipleMaster},
      {{"Times-Roman,Bold"}, "VelmoSerifOTF-Bold", kExact | kBuiltin},
      {{"Other"}, "VelmoSansMM", kBuiltin | kMultipleMaster},
      {{"Other", false, FontRequest::kSymbolic | FontRequest::kSerif},
       "VelmoSerifMM",
       kRetriedAsText | kBuiltin | kMultipleMaster},
      {{.name = "Other", .code_page = 936}, "QuillSans", 0},
      {{.name = "Other", .code_page = 950}, "nothing", 0},
      {{.name = "Other", .code_page = 949}, "VelmoSansMM", kMultipleMaster},
  };
  for (const auto& [request, chosen, flags] : cases) {
    EXPECT_EQ(Chosen(request), chosen) << request.name;
    EXPECT_EQ(substitute_.flags, flags) << request.name;
  }

  Choose({"Other,BoldItalic", false, kDescribed, 300, 0, 936});
  // For an East Asian substitute the style from the name is recorded in fields of its own, while
  // the ordinary weight stays at the described 300.
  EXPECT_EQ(std::tie(substitute_.cjk_substitute, substitute_.cjk_weight, substitute_.cjk_italic),
            std::tuple(true, 700, true));
  EXPECT_EQ(std::tie(substitute_.family, substitute_.weight, substitute_.italic_angle),
            std::tuple("Hei", 300, 0));
}

TEST_F(FontMapper, KnowsALocalisedFontByItsPostScriptName) {
  // The length is given because the table contains zeros, at which the string would otherwise end.
  const std::string name_table("\0\0\0\1\0\x12\0\1\0\0\0\0\0\6\0\x08\0\0KaiTi-GB", 26);
  system_.fonts = {{.name = "\xBF\xAC", .found_by_name = false, .name_table = name_table},
                   {.name = "\xBA\xDA", .matches = false, .found_by_name = false}};
  EXPECT_EQ(manager_.mapper().FindInstalledFont("kaitigb"), "\xBF\xAC");
  EXPECT_EQ(manager_.mapper().FindInstalledFontByPrefix("KaiTi"), "\xBF\xAC");
  // This font opens by neither lookup, so its name table cannot be read and searching for it gives
  // an empty name.
  EXPECT_EQ(manager_.mapper().FindInstalledFont("\xBA\xDA"), "");
}

TEST_F(FontMapper, ReadsAFontOnceForEachStyle) {
  system_.fonts = {{"Plain"}};
  EXPECT_EQ(Choose({"Plain"}), Choose({"Plain"}));
  // The bold request gets a face of its own although the file is the same, which accounts for the
  // two whole reads below.
  EXPECT_NE(Choose({"Plain"}), Choose({"Plain,Bold"}));
  EXPECT_EQ(system_.whole_reads, 2);

  std::span<const uint8_t> data;
  EXPECT_EQ(manager_.FindNamedFace("Plain", 400, false, &data), Choose({"Plain"}));
  EXPECT_TRUE(std::ranges::equal(data, AsBytes(system_.fonts.front().file)));
}

TEST_F(FontMapper, ServesEveryFaceOfALargeCollectionFromOneCopy) {
  const std::string file = test::ReadBytes(TestFont("members.ttc"));
  for (int index = 0; index < 20; ++index) {
    system_.fonts.push_back(
        {.name = "Member" + std::to_string(index), .file = file, .member = index});
  }
  // Every member has its own PostScript name, so a wrong offset would show as the wrong name.
  for (const FakeFont& font : system_.fonts) EXPECT_EQ(Chosen({font.name}), font.name);
  // Unlike a single font, a collection member serves both styles with one face.
  EXPECT_EQ(Choose({"Member19"}), Choose({"Member19,Bold"}));
  EXPECT_EQ(system_.whole_reads, 1);
}

TEST_F(FontMapper, GivesNoFaceForDataThatIsNoFont) {
  // The short file is 16 bytes, just enough for the header and one offset, so the fake can read
  // the offset but no font follows.
  system_.fonts = {{"Empty", ""},
                   {"Text", "no font at all"},
                   {.name = "Short", .file = std::string(16, '\0'), .member = 0}};
  for (const FakeFont& font : system_.fonts) EXPECT_EQ(Chosen({font.name}), "nothing");
}

TEST(FontManager, LeaksNothingWhenMemoryRunsOut) {
  test::ForEachAllocationFailure([](const test::AllocationProbe& probe) {
    // Made anew in each round and before the manager, so its destructor also checks that no handle
    // stays open after a failure.
    FakeSystem system;
    system.fonts = {{"Plain"},
                    {.name = "M", .file = test::ReadBytes(TestFont("members.ttc")), .member = 3}};
    CKW_LockObject engine_lock;
    CKW_FontManager manager(engine_lock);
    manager.InstallSystemFontSource(UniqueSystemFontInfo(&system));
    for (const char* name : {"Plain", "M"}) {
      CKW_SubstituteFont substitute;
      // A missing face is acceptable only if an allocation really failed in this round.
      EXPECT_TRUE(manager.mapper().ChooseSubstituteFont({name}, substitute) || probe.HasFailed());
    }
  });
}

}  // namespace
