/*
 * Feeds tables of font names and hand-built font bytes to the lookup helpers and compares the
 * results with literals. Names are split into family and style or normalised, and CJK faces go
 * through one substitution object whose search callback counts its calls. The binary tests use
 * headers that are cut short or claim too much.
 */
#include "graphics/fonts/font_names.h"

#include <gtest/gtest.h>

#include "graphics/fonts/cjk_substitution.h"
#include "graphics/fonts/font_tables.h"

namespace {

TEST(FontNames, AreSplitIntoFamilyAndStyle) {
  // Bold given twice yields 900 instead of 700, and Narrow or Light as the only suffix stays in
  // the family. Order matters too: ",Italic,Bold" gives italic at 400.
  const struct {
    const char* name;
    const char* family;
    int weight;
    bool italic;
  } cases[] = {
      {"Quill", "Quill", 400, false},
      {"Quill-Pro-BoldItalic", "Quill-Pro", 700, true},
      {"Quill-BoldMT", "Quill", 700, false},
      {"QuillRegular", "Quill", 400, false},
      {"QuillBoldItalic", "Quill", 700, true},
      {"Quill-Pro,Italic,Bold", "Quill-Pro", 400, true},
      {"QuillBold,Bold", "Quill", 900, false},
      {"Quill,Reg,Wide,Bold,Bold", "Quill", 900, false},
      {"Quill,Narrow", "Quill,Narrow", 400, false},
      {"Quill-Light", "Quill-Light", 400, false},
      {"Quill,Bold,Italic", "Quill,Bold,Italic", 700, false},
      {"timesnewromanps,Italic", "Times-Roman", 400, true},
      {",", "", 400, false},
  };
  for (const auto& [name, family, weight, italic] : cases) {
    const ParsedFontName parsed = ParseFontName(name);
    EXPECT_EQ(std::tuple(parsed.family, parsed.style.Weight(), parsed.style.italic),
              std::tuple(std::string(family), weight, italic))
        << name;
  }
}

TEST(FontNames, NormaliseForComparison) {
  EXPECT_EQ(KW_NormalizeFontName("Times New-Roman,Bold"), "timesnewromanbold");
  // A plus sign after other characters ends the name there, while one with only a space before it
  // is kept. The byte 0xC9 must pass through unchanged.
  EXPECT_EQ(KW_NormalizeFontName("ABCDEF+Quill"), "abcdef");
  EXPECT_EQ(KW_NormalizeFontName(" +Quill\xC9"), "+quill\xC9");
}

TEST(CjkSubstitution, NamesTheNearestFaceOfWindows) {
  using enum Charset;
  // Neighbouring rows pin the weight limits: an unknown Shift-JIS face changes at 401 and a GB2312
  // one at 551.
  const struct {
    Charset charset;
    const char* face;
    const char* substitute;
    int weight = 400;
    int pitch = 0;
  } cases[] = {
      {kShiftJis, "KozGothic", "MS Gothic"},
      {kShiftJis, "DFPGothic", "MS PGothic"},
      {kShiftJis, "My UI Gothic", "MS UI Gothic"},
      {kShiftJis, "HGSGothicMedium", "MS PGothic"},
      {kShiftJis, "HG\x83\x53\x83\x56\x83\x62\x83\x4E", "MS Gothic"},
      {kShiftJis, "HG\x82\x6F\x96\xBE\x92\xA9", "MS PMincho", 700},
      {kShiftJis, "RyuMincho", "MS Mincho"},
      {kShiftJis, "JUN101-light", "MS Gothic"},
      {kShiftJis, "Other", "MS PMincho"},
      {kShiftJis, "Other", "MS PGothic", 401},
      {kShiftJis, "Other", "MS PMincho", 700, kPitchRoman},
      {kGb2312, "ST\xBF\xAC", "KaiTi_GB2312"},
      {kGb2312, "\xB7\xC2\xCB\xCE", "SimSun", 700},
      {kGb2312, "\xBA\xDA", "SimHei"},
      {kGb2312, "Other", "SimSun", 550},
      {kGb2312, "Other", "SimHei", 551},
      {kHangeul, "Other", "Gulim"},
      {kBig5, "MSung-Light", "MingLiU"},
      {kBig5, "Other", "PMingLiU"},
      {Charset{204}, "Other", "Other"},
  };
  int searches = 0;
  CjkSubstitution cjk([&](std::string_view prefix) {
    ++searches;
    return prefix == "KaiTi" ? "KaiTi_GB2312" : "";
  });
  // At most two of the 40 lookups may reach the callback, so the other rows have to be answered
  // without it.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [charset, face, substitute, weight, pitch] : cases) {
      EXPECT_EQ(cjk.SubstituteFace({weight, false, charset, pitch, face}), substitute) << face;
    }
  }
  EXPECT_EQ(searches, 2);
}

TEST(FontTables, NameRecordsAreReadOnlyWithinTheTable) {
  // Both records have name id 6. The Macintosh one has length 3 at offset 1 from byte 30, hence
  // "Abc"; the Windows one, "x", must not win although it comes first.
  const std::vector<uint8_t> table = {0,   0,   0,   2,  0, 30,                    // Header.
                                      0,   3,   0,   0,  0, 0,  0, 6, 0, 1, 0, 0,  // Windows.
                                      0,   1,   0,   0,  0, 9,  0, 6, 0, 3, 0, 1,  // Macintosh.
                                      'x', 'A', 'b', 'c'};
  EXPECT_EQ(KW_ReadNameRecord(table, 6), "Abc");
  EXPECT_EQ(KW_ReadNameRecord(table, 4), "");
  // Even at 33 of 34 bytes, where just the "c" is missing, the result is empty and not "Ab".
  for (size_t size = 0; size < table.size(); ++size) {
    EXPECT_EQ(KW_ReadNameRecord(std::vector(table.begin(), table.begin() + size), 6), "") << size;
  }
}

TEST(FontTables, ACollectionsCountIsNotTrusted) {
  // The count claims 0xFFFFFFFF faces, but the 22 bytes hold two whole offsets, 0x100 and 0x200,
  // and half of a third. The search must stop there and give 0 for an unlisted offset.
  const std::vector<uint8_t> header = {'t', 't', 'c', 'f', 0, 1, 0, 0, 255, 255, 255,
                                       255, 0,   0,   1,   0, 0, 0, 2, 0,   0,   0};
  EXPECT_EQ(KW_TtcFaceIndex(header, 0x200), 1);
  EXPECT_EQ(KW_TtcFaceIndex(header, 0x300), 0);
  EXPECT_TRUE(HasOutlineFontSignature(header));
  EXPECT_FALSE(HasOutlineFontSignature(std::span(header).first(3)));
}

}  // namespace
