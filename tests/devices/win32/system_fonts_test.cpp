/*
 * Tests how fonts are found and read on Windows, from the name in a request down to single bytes
 * of a stream. The mapper tests depend on the test fonts being added to the process first, which
 * the fixture does once for its suite. The DirectWrite tests do without that fixture and follow
 * the loader through its life: registered with a factory, asked for a stream over bytes in memory,
 * and taken off again when the state is released. A recording factory stands in for DirectWrite
 * where only the taking off matters.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

#include "graphics/fonts/font_tables.h"
#include "graphics/fonts/win32/direct_write_loader.h"
#include "tests/devices/win32/canvas.h"
#include "tests/support/allocation_probe.h"

namespace {

class SystemFonts : public EngineTest {
 protected:
  // Runs once, before the first fixture is constructed. FR_PRIVATE keeps the fonts to this process
  // and Windows drops them when it ends, so there is no matching tear-down.
  static void SetUpTestSuite() {
    for (const auto& file : std::filesystem::directory_iterator(TestFont(""))) {
      // The result is the number of fonts added, and 0 means failure. A file in the folder that
      // Windows can't take as a font therefore fails the set-up.
      ASSERT_GT(AddFontResourceExW(file.path().c_str(), FR_PRIVATE, nullptr), 0) << file;
    }
  }

  CKW_FontMapper& mapper_ = KW_GetGraphicsModule()->font_manager()->mapper();
};

TEST_F(SystemFonts, AreFoundAndLoadedThroughTheMapper) {
  // Rows without a code page ask by name, and an unknown name must still give a face: "No Such
  // Font" ends at Velmo Sans. With a code page the same name can lead elsewhere: "Other,Bold"
  // gives MS PMincho for 932 but SimHei for 936. The accented family is split into two literals
  // because the "c" after \xC9 would be read as one more hex digit.
  const struct {
    FontRequest request;
    const char* family;
    const char* postscript_name;
  } cases[] = {
      {{"QuillSans-Bold"}, "Quill Sans", "QuillSans"},
      {{"CursivePS"},
       "\xC9"
       "criture",
       "CursivePS"},
      // Wine gives every member of a collection the first one's length, so only that can be tried.
      {{"Member0"}, "Member 0", "Member0"},
      {{"No Such Font"}, "Velmo Sans", "VelmoSansMM"},
      {{.name = "KozGothic", .code_page = 932}, "MS Gothic", "MSGothic"},
      {{.name = "Other,Bold", .code_page = 932}, "MS PMincho", "MSPMincho"},
      {{.name = "STKaiTi", .code_page = 936}, "KaiTi_GB2312", "KaiTi_GB2312"},
      {{.name = "Other,Bold", .code_page = 936}, "SimHei", "SimHei"},
      {{.name = "Other", .code_page = 949}, "Gulim", "Gulim"},
  };
  for (const auto& [request, family, postscript_name] : cases) {
    SCOPED_TRACE(request.name);
    CKW_SubstituteFont substitute;
    const FT_Face face = mapper_.ChooseSubstituteFont(request, substitute);
    ASSERT_TRUE(face);
    // The family is what the mapper reports and the PostScript name is what FreeType reads from
    // the opened face. Checking both catches a right choice followed by the wrong font data.
    EXPECT_EQ(substitute.family, family);
    EXPECT_STREQ(FT_Get_Postscript_Name(face), postscript_name);
  }
  // GDI lists vertical variants of East Asian fonts under names that begin with "@". None may be
  // found here, and an empty string is the answer for no match.
  EXPECT_EQ(mapper_.FindInstalledFontByPrefix("@"), "");
}

TEST_F(SystemFonts, AStandardNameMeansItsWindowsFace) {
  const UniqueSystemFontInfo system = KW_CreateSystemFontInfo();
  bool exact = false;
  // The trailing blank makes this a different name from the standard one, so there must be no font
  // and no claim of an exact match.
  EXPECT_FALSE(system->CreateMatchingFont({.face = "Times-Roman "}, exact));
  EXPECT_FALSE(exact);

  const auto font = system->CreateMatchingFont({.face = "Helvetica-BoldOblique"}, exact);
  LOGFONTA made{};
  // GetObject gives back the LOGFONT that the font was created with, not the face GDI picks for
  // it. The check thus holds even where Arial is missing.
  ASSERT_TRUE(GetObjectA(font, sizeof made, &made));
  EXPECT_EQ(std::tuple(std::string(made.lfFaceName), made.lfWeight, made.lfItalic != 0, exact),
            std::tuple("Arial", 700, true, true));
  EXPECT_EQ(system->ReadFontTable(font, kCollectionTag, {}), 0u);
  system->ReleaseFontHandle(font);
}

// Remembers the loaders that it is asked to take off. Nothing else of it is used.
class LoaderRecordingFactory final : public CKW_Object, public platform::ComObject<IDWriteFactory> {
 public:
  // The pointer is kept without a reference, so it may outlive its loader. It may be compared but
  // not dereferenced.
  HRESULT STDMETHODCALLTYPE UnregisterFontFileLoader(IDWriteFontFileLoader* loader) override {
    unregistered.push_back(loader);
    return S_OK;
  }

  // From here on the overrides exist because a class with pure virtual methods left can't be
  // instantiated. They leave their output pointers unset, so a caller must heed E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetSystemFontCollection(IDWriteFontCollection**, WINBOOL) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateCustomFontCollection(IDWriteFontCollectionLoader*, const void*,
                                                       UINT32, IDWriteFontCollection**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RegisterFontCollectionLoader(IDWriteFontCollectionLoader*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE UnregisterFontCollectionLoader(IDWriteFontCollectionLoader*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateFontFileReference(const WCHAR*, const FILETIME*,
                                                    IDWriteFontFile**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateCustomFontFileReference(const void*, UINT32,
                                                          IDWriteFontFileLoader*,
                                                          IDWriteFontFile**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateFontFace(DWRITE_FONT_FACE_TYPE, UINT32, IDWriteFontFile* const*,
                                           UINT32, DWRITE_FONT_SIMULATIONS,
                                           IDWriteFontFace**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateRenderingParams(IDWriteRenderingParams**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateMonitorRenderingParams(HMONITOR,
                                                         IDWriteRenderingParams**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateCustomRenderingParams(FLOAT, FLOAT, FLOAT, DWRITE_PIXEL_GEOMETRY,
                                                        DWRITE_RENDERING_MODE,
                                                        IDWriteRenderingParams**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RegisterFontFileLoader(IDWriteFontFileLoader*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateTextFormat(const WCHAR*, IDWriteFontCollection*,
                                             DWRITE_FONT_WEIGHT, DWRITE_FONT_STYLE,
                                             DWRITE_FONT_STRETCH, FLOAT, const WCHAR*,
                                             IDWriteTextFormat**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateTypography(IDWriteTypography**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetGdiInterop(IDWriteGdiInterop**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateTextLayout(const WCHAR*, UINT32, IDWriteTextFormat*, FLOAT, FLOAT,
                                             IDWriteTextLayout**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateGdiCompatibleTextLayout(const WCHAR*, UINT32, IDWriteTextFormat*,
                                                          FLOAT, FLOAT, FLOAT, const DWRITE_MATRIX*,
                                                          WINBOOL, IDWriteTextLayout**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateEllipsisTrimmingSign(IDWriteTextFormat*,
                                                       IDWriteInlineObject**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateTextAnalyzer(IDWriteTextAnalyzer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateNumberSubstitution(DWRITE_NUMBER_SUBSTITUTION_METHOD,
                                                     const WCHAR*, WINBOOL,
                                                     IDWriteNumberSubstitution**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateGlyphRunAnalysis(const DWRITE_GLYPH_RUN*, FLOAT,
                                                   const DWRITE_MATRIX*, DWRITE_RENDERING_MODE,
                                                   DWRITE_MEASURING_MODE, FLOAT, FLOAT,
                                                   IDWriteGlyphRunAnalysis**) override {
    return E_NOTIMPL;
  }

  // Collects over all rounds of the allocation test, since one factory serves them all.
  std::vector<IDWriteFontFileLoader*> unregistered;
};

// In a process of its own, where no loader is alive yet: one that DirectWrite kept from another
// test would leave the teardown nothing to allocate. The child's exit code carries its checks.
TEST(DirectWriteLoader, TeardownTakesOffOnlyALoaderThatItHas) {
  // The two checks at the end need each other. A null entry would mean that the teardown passed on
  // a loader it failed to get, but an empty list would also be free of nulls, so at least one
  // round must have taken off a real loader.
  EXPECT_EXIT(
      {
        const platform::ComPtr<LoaderRecordingFactory> factory(new LoaderRecordingFactory);
        test::ForEachAllocationFailure([&](const test::AllocationProbe&) {
          CKW_DirectWriteState state;
          state.factory = platform::ComPtr<IDWriteFactory>(factory.get());
          state.Release();
        });
        EXPECT_FALSE(factory->unregistered.empty());
        EXPECT_THAT(factory->unregistered, testing::Not(testing::Contains(nullptr)));
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(DirectWriteLoader, ServesAFontFromMemoryUntilTheStateIsReleased) {
  CKW_DirectWriteState state;
  // An isolated factory shares no state with the process-wide one, so the registration below can't
  // collide with another user of DirectWrite.
  ASSERT_EQ(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
                                reinterpret_cast<IUnknown**>(state.factory.put())),
            S_OK);
  // A second reference, so that the factory can still be asked after the state has been released.
  const platform::ComPtr<IDWriteFactory> factory = state.factory;
  const auto loader = CDwFontFileLoader::Get();
  ASSERT_EQ(factory->RegisterFontFileLoader(loader.get()), S_OK);

  const std::string data = test::ReadBytes(TestFont("plain.ttf"));
  platform::ComPtr<IDWriteFontFile> file;
  // Called before and after the release with the same arguments, so a different result can only
  // come from the loader's registration. The font's bytes themselves are the key that DirectWrite
  // hands to the loader.
  const auto open = [&] {
    return factory->CreateCustomFontFileReference(data.data(), data.size(), loader.get(),
                                                  file.put());
  };
  ASSERT_EQ(open(), S_OK);
  IDWriteFontFile* const files[] = {file.get()};
  platform::ComPtr<IDWriteFontFace> face;
  ASSERT_EQ(factory->CreateFontFace(DWRITE_FONT_FACE_TYPE_TRUETYPE, 1, files, 0,
                                    DWRITE_FONT_SIMULATIONS_NONE, face.put()),
            S_OK);
  EXPECT_EQ(face->GetGlyphCount(), 2);

  // The face reads its tables through the loader's stream, so it goes before the loader is taken
  // off.
  face.reset();
  state.Release();
  EXPECT_NE(open(), S_OK);
}

TEST(DirectWriteLoader, ReadsOnlyWithinTheFont) {
  const char data[10] = {};
  platform::ComPtr<IDWriteFontFileStream> stream;
  EXPECT_EQ(CDwFontFileLoader::Get()->CreateStreamFromKey(nullptr, 0, stream.put()), E_FAIL);
  ASSERT_EQ(CDwFontFileLoader::Get()->CreateStreamFromKey(data, 10, stream.put()), S_OK);
  EXPECT_TRUE(stream.As<IUnknown>());
  EXPECT_FALSE(stream.As<IDWriteFontFileLoader>());
  // Reading up to the very end is allowed, and so is an empty read there: 2 + 8 and 10 + 0 both
  // make 10. The last case wraps around: 4 + (UINT64_MAX - 2) comes to 1 in 64 bits, which a check
  // of the plain sum would accept.
  const std::tuple<UINT64, UINT64, const void*> cases[] = {
      {2, 8, data + 2}, {10, 0, data + 10}, {10, 1, nullptr}, {4, UINT64_MAX - 2, nullptr}};
  for (const auto& [offset, size, expected] : cases) {
    // Left uninitialised on purpose of the check below: on failure the stream itself has to set
    // the start to null.
    const void* start;
    void* context;
    EXPECT_EQ(stream->ReadFileFragment(&start, offset, size, &context), expected ? S_OK : E_FAIL);
    EXPECT_EQ(start, expected);
  }
}

}  // namespace
