#include "graphics/fonts/win32/font_info.h"

#include <array>
#include <cstdlib>
#include <new>

#include "core/wide_string.h"
#include "graphics/fonts/font_mapper.h"
#include "graphics/fonts/font_tables.h"

namespace {

constexpr int kQueryHeight = -10;
constexpr int kFaceNameCapacity = 100;

// By StandardTextFont::Family.
constexpr const char* kWindowsFaces[] = {"Courier New", "Arial", "Times New Roman"};

// GDI may report either name of these fonts.
constexpr struct {
  std::string_view english;
  const wchar_t* localised;
} kLocalisedNames[] = {{"DFKai-SB", L"\u6A19\u6977\u9AD4"}};

SystemFontQuery InGdiTerms(SystemFontQuery query, bool& exact) {
  if (const std::optional<StandardTextFont> standard = StandardTextFont::Named(query.face)) {
    query.face = kWindowsFaces[static_cast<int>(standard->family())];
    query.weight = standard->style().Weight();
    query.italic = standard->style().italic;
    exact = true;
  }
  if (query.charset == Charset::kAnsi || query.charset == Charset::kSymbol) {
    query.charset = Charset::kDefault;
  } else if (IsCjk(query.charset)) {
    query.pitch_and_family = query.charset == Charset::kShiftJis ? FF_ROMAN : 0;
  }
  return query;
}

HFONT CreateGdiFont(const SystemFontQuery& query, const std::string& face) {
  return CreateFontA(kQueryHeight, 0, 0, 0, query.weight, query.italic, FALSE, FALSE,
                     static_cast<DWORD>(query.charset), OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, query.pitch_and_family, face.c_str());
}

bool IsSameFace(const std::string& wanted, const std::string& chosen) {
  if (CompareFontNames(wanted, chosen) == 0) return true;
  for (const auto& [english, localised] : kLocalisedNames) {
    if (wanted == english) return CKW_WideString::FromLocal(chosen.c_str()) == localised;
  }
  return false;
}

}  // namespace

UniqueSystemFontInfo KW_CreateSystemFontInfo() { return UniqueSystemFontInfo(new CWin32FontInfo); }

CWin32FontInfo::CWin32FontInfo()
    : dc_(CreateCompatibleDC(nullptr)),
      cjk_([this](std::string_view prefix) { return FindInstalledFace(prefix); }) {}

bool CWin32FontInfo::EnumerateSystemFonts(CKW_FontMapper& mapper) {
  mapper_ = &mapper;
  LOGFONTA every_font{};
  every_font.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc_.get(), &every_font, KW_EnumFontFamiliesCallback,
                      reinterpret_cast<LPARAM>(this), 0);
  return true;
}

int CALLBACK CWin32FontInfo::KW_EnumFontFamiliesCallback(const LOGFONTA* font, const TEXTMETRICA*,
                                                         DWORD type, LPARAM self) try {
  reinterpret_cast<CWin32FontInfo*>(self)->AddInstalledFont(*font, type);
  return TRUE;
} catch (const std::bad_alloc&) {
  return TRUE;  // Nothing may unwind through GDI. The font stays unlisted.
}

void CWin32FontInfo::AddInstalledFont(const LOGFONTA& font, DWORD type) {
  const std::string name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  const bool is_vertical_variant = name.starts_with('@');
  if (is_vertical_variant) return;
  // A family comes once for each of its charsets, and is examined only the first time.
  if (name == last_family_ || (type & TRUETYPE_FONTTYPE) ||
      ((type & DEVICE_FONTTYPE) && HasOutlineFontData(font))) {
    mapper_->AddInstalledFont(name, static_cast<Charset>(font.lfCharSet));
    last_family_ = name;
  }
}

bool CWin32FontInfo::HasOutlineFontData(const LOGFONTA& font) {
  const platform::UniqueFont handle(CreateFontIndirectA(&font));
  std::array<uint8_t, 4> signature{};
  return handle && ReadFontTable(handle.get(), kWholeFontTag, signature) == signature.size() &&
         HasOutlineFontSignature(signature);
}

IKW_SystemFontInfo::FontHandle CWin32FontInfo::CreateMatchingFont(const SystemFontQuery& wanted,
                                                                  bool& exact) {
  const SystemFontQuery query = InGdiTerms(wanted, exact);
  // GDI always finds something, so its choice has to be checked.
  platform::UniqueFont font(CreateGdiFont(query, query.face));
  if (font && IsSameFace(query.face, QueryFaceName(font.get()).value_or(""))) return font.release();
  if (query.charset == Charset::kDefault) return nullptr;
  return CreateGdiFont(query, cjk_.SubstituteFace(query));
}

uint32_t CWin32FontInfo::ReadFontTable(FontHandle font, uint32_t tag, std::span<uint8_t> buffer) {
  const platform::ScopedSelection selection(dc_.get(), font);
  const DWORD size = GetFontData(dc_.get(), _byteswap_ulong(tag), 0, buffer.data(),
                                 static_cast<DWORD>(buffer.size()));
  return size == GDI_ERROR ? 0 : size;
}

std::optional<std::string> CWin32FontInfo::QueryFaceName(FontHandle font) {
  const platform::ScopedSelection selection(dc_.get(), font);
  char name[kFaceNameCapacity] = {};
  if (GetTextFaceA(dc_.get(), kFaceNameCapacity, name) == 0) return std::nullopt;
  return name;
}

std::optional<Charset> CWin32FontInfo::QueryCharset(FontHandle font) {
  const platform::ScopedSelection selection(dc_.get(), font);
  TEXTMETRICA metrics;
  if (!GetTextMetricsA(dc_.get(), &metrics)) return std::nullopt;
  return static_cast<Charset>(metrics.tmCharSet);
}

std::string CWin32FontInfo::FindInstalledFace(std::string_view prefix) const {
  return mapper_ ? mapper_->FindInstalledFontByPrefix(prefix) : std::string(prefix);
}
