/*
 * Chooses a face for a font that a document names, trying installed fonts first and built-in
 * programs last. ChooseSubstituteFont tidies the name, turns the request into a Search, looks it
 * up in the list of installed fonts and asks the system for a match. UseSystemFont then gets the
 * face from the manager, handing over the font's bytes if it is not cached there, and notes the
 * weight and slant that the face lacks; UseFallback takes over if nothing matched. The list is
 * filled on the first search, through the AddInstalledFont callback, and emptied when the system
 * source is replaced.
 */
#include "graphics/fonts/font_mapper.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <utility>

#include "graphics/fonts/font_manager.h"
#include "graphics/fonts/font_tables.h"

namespace {

constexpr int kSerifMasterFont = 14;
constexpr int kSansMasterFont = 15;

constexpr int kDefaultItalicAngle = -12;
constexpr int kLeastVisibleAngle = 5;

// A collection is recognised by its size and the sum of this many words at its start.
constexpr size_t kChecksumWords = 256;

// Spaces go, so "Courier New" is looked up as "CourierNew", which the alias table lists. A
// TrueType name that starts with '@' loses only that sign and keeps its spaces. The result is
// copied because the alias may be a view of the local string.
std::string WorkingName(const FontRequest& request) {
  std::string name = request.name;
  const bool is_vertical_variant = request.true_type && name.starts_with('@');
  if (is_vertical_variant) {
    name.erase(0, 1);
  } else {
    std::erase(name, ' ');
  }
  return std::string(KW_StandardFontAlias(name));
}

int PitchAndFamily(std::optional<StandardTextFont::Family> family, int flags) {
  using enum StandardTextFont::Family;
  if (family) return family == kCourier ? kPitchFixed : family == kTimes ? kPitchRoman : 0;
  return (flags & FontRequest::kSerif ? kPitchRoman : 0) |
         (flags & FontRequest::kScript ? kPitchScript : 0) |
         (flags & FontRequest::kFixedPitch ? kPitchFixed : 0);
}

// Used when a slant must be simulated: 0 means that no angle is known and gives -12, -3 is too
// slight to show and gives 0, and -15 stays -15.
int SimulatedAngle(int angle) {
  if (angle == 0) return kDefaultItalicAngle;
  return angle > -kLeastVisibleAngle && angle < kLeastVisibleAngle ? 0 : angle;
}

bool IsLocalised(std::string_view name) {
  return std::ranges::any_of(name, [](unsigned char c) { return c > 0x80; });
}

}  // namespace

// A request on its way through the mapper.
struct CKW_FontMapper::Search {
  // The descriptor's weight and angle count only if kHasWeightAndAngle is set, and a weight of 0
  // leaves the normal weight. A style in the name outranks the requested weight at this stage;
  // AimAtLookalike may reverse that.
  Search(const FontRequest& request, std::string_view working_name)
      : name(ParseFontName(working_name)) {
    if (request.flags & FontRequest::kHasWeightAndAngle) {
      if (request.weight != 0) requested_weight = request.weight;
      italic_angle = request.italic_angle;
    }
    query.weight = name.style.IsPlain() ? requested_weight : name.style.Weight();
    query.italic = name.style.italic;
    query.pitch_and_family = PitchAndFamily(name.standard_family, request.flags);
    query.face = KW_ScriptFontName(name.family, name.style);
    const bool symbolic = !name.standard && (request.flags & FontRequest::kSymbolic);
    query.charset = request.code_page != 0 ? KW_CodePageToCharset(request.code_page)
                    : symbolic             ? Charset::kSymbol
                                           : Charset::kAnsi;
  }

  bool IsKnownFont() const { return !installed_name.empty() || name.standard; }

  // The font itself will be used, so its name decides its style.
  void AimAtKnownFont(CKW_SubstituteFont& substitute) {
    // With 0 here, UseSystemFont slants by the default angle if italic is wanted and the face
    // found is not italic.
    italic_angle = 0;
    query.weight = name.style.Weight();
    query.face = installed_name;
    substitute.flags |= CKW_SubstituteFont::kExact;
    if (name.standard) {
      name.standard = name.standard->WithStyle(name.style);
      query.face = name.standard->name();
      substitute.flags |= CKW_SubstituteFont::kBuiltin;
    }
  }

  // Another font will stand in, so the document's description counts for more than the name.
  void AimAtLookalike(const FontRequest& request, CKW_SubstituteFont& substitute) {
    if (IsCjk(query.charset)) {
      substitute.cjk_substitute = true;
      substitute.cjk_weight = name.style.Weight();
      substitute.cjk_italic = name.style.italic;
    } else if (query.face == "MyriadPro") {
      // Without the roman bit UseBuiltinFont picks the sans font, whatever the descriptor's serif
      // flag says.
      query.pitch_and_family &= ~kPitchRoman;
    } else {
      TakeRequestedStyle();
    }
    if (request.flags & FontRequest::kItalic) query.italic = true;
  }

  void TakeRequestedStyle() {
    query.weight = requested_weight;
    query.italic = italic_angle != 0;
  }

  ParsedFontName name;
  int requested_weight = kNormalWeight;
  int italic_angle = 0;
  std::string installed_name;
  SystemFontQuery query;
};

// Owns a handle of the system font information.
class CKW_FontMapper::SystemFont {
 public:
  // Takes over the handle, which may be null, and releases it at the end. Copying is barred so
  // that no handle is released twice.
  SystemFont(IKW_SystemFontInfo& system, IKW_SystemFontInfo::FontHandle handle)
      : system_(system), handle_(handle) {}
  SystemFont(const SystemFont&) = delete;
  SystemFont& operator=(const SystemFont&) = delete;
  ~SystemFont() {
    if (handle_) system_.ReleaseFontHandle(handle_);
  }

  explicit operator bool() const { return handle_ != nullptr; }
  IKW_SystemFontInfo::FontHandle get() const { return handle_; }

  uint32_t TableSize(uint32_t tag) const { return system_.ReadFontTable(handle_, tag, {}); }

  // Empty unless the whole table could be read.
  FontData ReadTable(uint32_t tag) const {
    FontData data;
    if (!data.AllocateUninitialized(TableSize(tag))) return {};
    if (system_.ReadFontTable(handle_, tag, data) != data.size()) return {};
    return data;
  }

  uint32_t CollectionChecksum() const {
    // Zeroed first, so words that the read leaves untouched add nothing. The unsigned sum wraps
    // modulo 2^32.
    std::array<uint32_t, kChecksumWords> words{};
    system_.ReadFontTable(handle_, kCollectionTag,
                          {reinterpret_cast<uint8_t*>(words.data()), sizeof words});
    return std::reduce(words.begin(), words.end());
  }

 private:
  IKW_SystemFontInfo& system_;
  IKW_SystemFontInfo::FontHandle handle_;
};

// Only these four East Asian pages are told apart. Any other gives kDefault, for which
// UseSystemFont asks the chosen font for its charset.
Charset KW_CodePageToCharset(int code_page) {
  constexpr std::pair<int, Charset> kCharsets[] = {{932, Charset::kShiftJis},
                                                   {936, Charset::kGb2312},
                                                   {949, Charset::kHangeul},
                                                   {950, Charset::kBig5}};
  for (const auto& [page, charset] : kCharsets) {
    if (page == code_page) return charset;
  }
  return Charset::kDefault;
}

void CKW_FontMapper::SetSystemFontInfo(UniqueSystemFontInfo info) {
  const CKW_ScopedLock lock(GetLock());
  if (!info) return;
  system_ = std::move(info);
  // These lists describe the old source, so they are dropped and the next search enumerates anew.
  // The built-in faces do not depend on the source and stay.
  installed_fonts_.clear();
  first_font_of_charset_.clear();
  enumerated_ = false;
}

FT_Face CKW_FontMapper::ChooseSubstituteFont(const FontRequest& request,
                                             CKW_SubstituteFont& substitute) try {
  // Held until the face is returned. BuiltinFace, FindInstalledFont and the retry in UseFallback
  // lock again on the same thread, so the lock has to be recursive.
  const CKW_ScopedLock lock(GetLock());
  const std::string name = WorkingName(request);
  if (name == KW_StandardFontNames[kSymbolFont] && !request.true_type) {
    return UseSymbolFont(substitute, kSymbolFont, "Velmo Symbol");
  }
  if (name == KW_StandardFontNames[kDingbatsFont]) {
    return UseSymbolFont(substitute, kDingbatsFont, "Velmo Dingbats");
  }

  Search search(request, name);
  if (!system_) {
    substitute.flags |= CKW_SubstituteFont::kBuiltin;
    return UseBuiltinFont(substitute, search.name.standard, search.italic_angle,
                          search.requested_weight, search.query.pitch_and_family);
  }

  LookAmongInstalledFonts(search, name);
  if (search.IsKnownFont()) {
    search.AimAtKnownFont(substitute);
  } else {
    search.AimAtLookalike(request, substitute);
  }

  bool exact = !search.installed_name.empty();
  const SystemFont font(*system_, system_->CreateMatchingFont(search.query, exact));
  if (exact) substitute.flags |= CKW_SubstituteFont::kExact;
  return font ? UseSystemFont(font, search, substitute) : UseFallback(request, search, substitute);
} catch (const std::bad_alloc&) {
  return nullptr;
}

// Tries the family first, then the whole name. "FooBold" is split into "Foo" and bold by its
// ending alone, so a font really called "FooBold" is still sought. In "Foo,Bold" or "Foo-Bold" the
// split is marked, and the second search is left out.
void CKW_FontMapper::LookAmongInstalledFonts(Search& search, std::string_view name) {
  search.installed_name = FindInstalledFont(KW_NormalizeFontName(search.query.face));
  if (search.installed_name.empty() && search.query.face != name &&
      !search.name.family_is_delimited) {
    search.installed_name = FindInstalledFont(KW_NormalizeFontName(name));
  }
}

// Reached when the system matched nothing. An installed font is then opened by its own name; if
// even that fails, the other branches are skipped and a built-in font is used.
FT_Face CKW_FontMapper::UseFallback(const FontRequest& request, Search& search,
                                    CKW_SubstituteFont& substitute) {
  const SystemFontQuery& query = search.query;
  if (IsCjk(query.charset)) search.TakeRequestedStyle();

  if (!search.installed_name.empty()) {
    const SystemFont font(*system_, system_->FindFontByName(search.installed_name));
    if (font) return UseSystemFont(font, search, substitute);
  } else if (query.charset == Charset::kSymbol) {
    substitute.flags |= CKW_SubstituteFont::kRetriedAsText;
    // The retry carries no symbolic flag and no code page, so its charset is kAnsi and it cannot
    // come back to this branch.
    return ChooseSubstituteFont({.name = query.face,
                                 .true_type = request.true_type,
                                 .flags = request.flags & ~FontRequest::kSymbolic,
                                 .weight = query.weight,
                                 .italic_angle = search.italic_angle},
                                substitute);
  } else if (query.charset == Charset::kAnsi) {
    substitute.flags |= CKW_SubstituteFont::kBuiltin;
  } else if (const auto first = first_font_of_charset_.find(query.charset);
             first != first_font_of_charset_.end()) {
    const SystemFont font(*system_, system_->FindFontByName(first->second));
    return font ? UseSystemFont(font, search, substitute) : nullptr;
  }
  return UseBuiltinFont(substitute, search.name.standard, search.italic_angle, query.weight,
                        query.pitch_and_family);
}

FT_Face CKW_FontMapper::UseSystemFont(const SystemFont& font, const Search& search,
                                      CKW_SubstituteFont& substitute) {
  const SystemFontQuery& query = search.query;
  substitute.system_font = system_->GetSubstituteHandle(font.get());
  const std::string name = system_->QueryFaceName(font.get()).value_or(query.face);
  const uint32_t collection_size = font.TableSize(kCollectionTag);
  const FT_Face face = collection_size != 0 ? LoadCollectionFace(font, collection_size)
                                            : LoadSingleFace(font, name, search);
  if (!face) return nullptr;

  substitute.family = name;
  substitute.charset = query.charset == Charset::kDefault
                           ? system_->QueryCharset(font.get()).value_or(query.charset)
                           : query.charset;
  const int face_weight = face->style_flags & FT_STYLE_FLAG_BOLD ? kBoldWeight : kNormalWeight;
  // Only what the face lacks is noted: bold wanted from a regular face sets the weight, while bold
  // wanted from a bold face leaves it alone.
  if (query.weight != face_weight) substitute.weight = query.weight;
  if (query.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
    substitute.italic_angle = SimulatedAngle(search.italic_angle);
  }
  return face;
}

// If the collection has 5000 bytes and the member reads as 4900, the member's header starts at
// offset 100, which the manager turns into a face index.
FT_Face CKW_FontMapper::LoadCollectionFace(const SystemFont& font, uint32_t collection_size) {
  // For a member of a collection, "the whole font" runs from its header to the collection's end.
  const uint32_t face_offset = collection_size - font.TableSize(kWholeFontTag);
  const uint32_t checksum = font.CollectionChecksum();
  if (const FT_Face known = manager_.FindCollectionFace(collection_size, checksum, face_offset)) {
    return known;
  }
  FontData data = font.ReadTable(kCollectionTag);
  if (data.empty()) return nullptr;
  return manager_.AddCollectionFace(checksum, std::move(data), face_offset);
}

FT_Face CKW_FontMapper::LoadSingleFace(const SystemFont& font, std::string_view name,
                                       const Search& search) {
  const SystemFontQuery& query = search.query;
  // The key uses the style asked for, not the face's own, so one font asked for at 400 and at 700
  // is loaded and stored twice.
  if (const FT_Face known = manager_.FindNamedFace(name, query.weight, query.italic)) return known;
  FontData data = font.ReadTable(kWholeFontTag);
  if (data.empty()) return nullptr;
  return manager_.AddNamedFace(name, query.weight, query.italic, std::move(data),
                               system_->GetFaceIndex(font.get()));
}

FT_Face CKW_FontMapper::UseBuiltinFont(CKW_SubstituteFont& substitute,
                                       std::optional<StandardTextFont> standard, int italic_angle,
                                       int weight, int pitch_and_family) {
  if (standard) return BuiltinFace(standard->index());
  substitute.flags |= CKW_SubstituteFont::kMultipleMaster;
  substitute.italic_angle = italic_angle;
  if (weight != 0) substitute.weight = weight;
  if (pitch_and_family & kPitchRoman) {
    // The serif font gets four fifths of the weight: 700 becomes 560. The product is taken in 64
    // bits, as a large weight from a document could overflow 32.
    substitute.weight = static_cast<int32_t>(int64_t{substitute.weight} * 4 / 5);
    substitute.family = "Velmo Serif";
    return BuiltinFace(kSerifMasterFont);
  }
  substitute.family = "Velmo Sans";
  return BuiltinFace(kSansMasterFont);
}

FT_Face CKW_FontMapper::UseSymbolFont(CKW_SubstituteFont& substitute, int index,
                                      std::string_view family) {
  substitute.family = family;
  substitute.flags |= CKW_SubstituteFont::kBuiltin;
  substitute.charset = Charset::kSymbol;
  return BuiltinFace(index);
}

FT_Face CKW_FontMapper::BuiltinFace(int index) {
  const CKW_ScopedLock lock(GetLock());
  // Loaded once and kept; after a failed load the slot stays null and the next call tries again.
  // The index must lie from 0 to kBuiltinFontCount - 1, as both the array and the result of
  // GetBuiltinFont rely on it.
  FT_Face& face = builtin_faces_[index];
  if (!face) face = manager_.LoadMemoryFace(*CKW_FontManager::GetBuiltinFont(index), 0);
  return face;
}

void CKW_FontMapper::AddInstalledFont(const std::string& name, Charset charset) try {
  if (!system_) return;
  // Recorded before the duplicate test, so a font reported again under another charset counts for
  // that one too.
  first_font_of_charset_.try_emplace(charset, name);
  // Only repeats in direct succession are dropped here.
  if (!installed_fonts_.empty() && installed_fonts_.back().name == name) return;
  // Documents know a font with a localised name by its PostScript name.
  const std::optional<std::string> postscript_name =
      IsLocalised(name) ? GetPostScriptName(name) : std::string();
  if (postscript_name) installed_fonts_.push_back({name, *postscript_name});
} catch (const std::bad_alloc&) {
  // The font stays unlisted.
}

// Nothing if the system cannot open the font; empty if the font has no such name.
std::optional<std::string> CKW_FontMapper::GetPostScriptName(const std::string& name) {
  IKW_SystemFontInfo::FontHandle handle = system_->FindFontByName(name);
  bool exact = false;
  if (!handle) handle = system_->CreateMatchingFont({.face = name}, exact);
  const SystemFont font(*system_, handle);
  if (!font) return std::nullopt;
  return std::string(KW_ReadNameRecord(font.ReadTable(kNameTableTag), kPostScriptNameId));
}

void CKW_FontMapper::EnsureFontsEnumerated() {
  // The flag is set before the call, so a search made from within the enumeration would not start
  // another. Without a source it stays clear, and a source set later is still enumerated.
  if (system_ && !std::exchange(enumerated_, true)) system_->EnumerateSystemFonts(*this);
}

std::string CKW_FontMapper::FindInstalledFont(std::string_view normalized_name) try {
  const CKW_ScopedLock lock(GetLock());
  EnsureFontsEnumerated();
  const auto matches = [normalized_name](const std::string& name) {
    return !name.empty() && KW_NormalizeFontName(name) == normalized_name;
  };
  // Runs backwards, so of several matches the last one listed wins. The font's own name is
  // returned even for a PostScript match, because the system is asked for fonts by that name.
  for (auto font = installed_fonts_.rbegin(); font != installed_fonts_.rend(); ++font) {
    if (matches(font->name) || matches(font->postscript_name)) return font->name;
  }
  return {};
} catch (const std::bad_alloc&) {
  return {};
}

std::string CKW_FontMapper::FindInstalledFontByPrefix(std::string_view prefix) const {
  // Compares the names as they are, case included, and does not start an enumeration.
  for (const InstalledFont& font : installed_fonts_) {
    if (font.postscript_name.starts_with(prefix) || font.name.starts_with(prefix)) return font.name;
  }
  return {};
}
