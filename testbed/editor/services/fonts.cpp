#include "testbed/editor/pdf/syntax.h"
#include "testbed/editor/services/services.h"

namespace editor {
namespace {

using fonts::LoadedFont;

struct FontInfo : Resource {
  using Handle = host::HostFontInfo;
};

struct Appearance : Resource {
  using Handle = host::HostColor;
  explicit Appearance(const char* text) : parsed(pdf::ParseDefaultAppearance(text)) {}

  const auto& Color(bool stroking) const { return stroking ? parsed.stroke : parsed.fill; }

  pdf::DefaultAppearance parsed;
};

fonts::Face& FaceFor(const host::LogFont& font) {
  const std::u16string_view field(font.face_name, std::size(font.face_name));
  return fonts::SystemFace(field.substr(0, field.find(u'\0')), font.charset);
}

void ServeFontMaking(Server& server, Ledger& ledger) {
  server.Serve(host::HostFontInfo_New, [&](int) { return ledger.Make<FontInfo>(); });
  server.ServeRelease<FontInfo>(host::HostFontInfo_Release);
  server.Serve(host::PdfDocument_AddStandardFont, [](Pdf& document, const char* name, FontInfo*) {
    return document.fonts.AddStandardFont(name);
  });
  server.Serve(host::PdfDocument_AddWindowsFont,
               [](Pdf& document, const host::LogFont* font, int, int) {
                 return &document.fonts.AddSystemFont(FaceFor(*font));
               });
  server.Serve(host::HostFont_Load, [&](Pdf& document, pdf::Dictionary& dictionary) {
    return ledger.Lend(document.fonts.Load(dictionary));
  });
  server.ServeRelease<LoadedFont>(host::HostFont_Release);
}

void ServeFontQueries(Server& server) {
  server.Serve(host::HostFont_GetDict, [](LoadedFont& f) { return &f.dictionary; });
  server.Serve(host::HostFont_MapsUnicode, [](LoadedFont& f) { return f.font.MapsUnicode(); });
  server.Serve(host::HostFont_GetAscent, [](LoadedFont& f) { return f.font.Metrics().ascent; });
  server.Serve(host::HostFont_GetDescent, [](LoadedFont& f) { return f.font.Metrics().descent; });
  server.Serve(host::HostFont_CharCodeFromUnicode, [](LoadedFont& f, char16_t character) {
    return f.font.CodeFor(character).value_or(host::kNoCode);
  });
  server.Serve(host::HostFont_GetGlyphIndex, [](LoadedFont& f, int code) {
    return f.font.GlyphFor(code).value_or(fonts::Glyph{.index = host::kNoGlyph}).index;
  });
  server.Serve(host::HostFont_GetCharWidth, [](LoadedFont& f, int code) {
    return f.font.GlyphFor(code).value_or(fonts::Glyph{}).width;
  });
  server.Serve(host::HostFont_EncodeCode, [](LoadedFont& f, int code, char* buffer) {
    const std::string bytes = f.font.Encode(code);
    return bytes.copy(buffer, bytes.size());
  });
}

void ServeAppearances(Server& server, Ledger& ledger) {
  server.Serve(host::HostColor_NewFromText,
               [&](const char* text) { return ledger.Make<Appearance>(text); });
  server.ServeRelease<Appearance>(host::HostColor_Release);
  server.Serve(host::HostColor_IsValid, [](Appearance& appearance, int stroking) {
    return appearance.Color(stroking).has_value();
  });
  server.Serve(host::HostColor_GetRgb,
               [](Appearance& appearance, uint32_t* rgb, int* component_count, int stroking) {
                 *rgb = appearance.Color(stroking).value().rgb;
                 *component_count = appearance.Color(stroking).value().component_count;
               });
  server.Serve(host::HostColor_GetFontName, [](Appearance& appearance, ByteString& out) {
    out.bytes = appearance.parsed.font_name;
  });
}

}  // namespace

void ServeFonts(Editor& editor) {
  ServeFontMaking(editor.server, editor.ledger);
  ServeFontQueries(editor.server);
  ServeAppearances(editor.server, editor.ledger);
}

}  // namespace editor
