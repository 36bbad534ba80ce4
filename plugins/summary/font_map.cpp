/*
 * Picks a font for each character, remembers it under an index and enters it in the resources of
 * the current page. Indexes point into a list that starts afresh with each new target, while
 * loaded fonts, copies and the fonts made for scripts last as long as the map. `SetFontTarget` has
 * to come before characters are looked up, since choosing a font may write to the page. The index
 * chosen then leads to the font's metrics, resource name and encoded bytes.
 */
#include "plugins/summary/font_map.h"

#include <utility>

#include "plugins/summary/pdf_access.h"
#include "plugins/summary/system_fonts.h"

namespace summary {
namespace {

constexpr char kTitleFont[] = "Times-Bold";
constexpr char kTitleResourceName[] = "KWTITLE";
constexpr char kSpareResourcePrefix[] = "KWFONT";
constexpr int kWinAnsiEncoding = 1;

// Standard fonts are added by name alone; any other needs a description from the system. The
// result is null when the name is empty or the system has no such font.
HostFont AddFontToDocument(PdfDocument document, std::string_view name, Charset charset) {
  if (IsStandardFontName(name)) {
    // ZapfDingbats has its own built-in encoding, so it gets none here.
    const Owned<HostFontInfo> encoding(name == "ZapfDingbats" ? nullptr
                                                              : HostFontInfo_New(kWinAnsiEncoding));
    return PdfDocument_AddStandardFont(document, std::string(name).c_str(), encoding.get());
  }
  const std::optional<LogFont> description =
      name.empty() ? std::nullopt : DescribeSystemFont(name, charset);
  return description ? PdfDocument_AddWindowsFont(document, &*description, 0, 0) : nullptr;
}

PdfDictionary AppearanceFontsOf(PdfDictionary annotation) {
  return GetNestedDict(annotation, {"AP", "N", "Resources", "Font"});
}

// The font that the annotation's "DA" selects; the value is null when there is none.
DictionaryEntry FindDefaultAppearanceFont(PdfDocument source, PdfDictionary annotation) {
  // "DA" names a font only by its resource key, so that key has to be looked up in resource
  // dictionaries. The nearest one wins: the annotation's own "DR", then its appearance stream,
  // then the form's defaults.
  const std::string appearance = GetNameOrDefault("", annotation, "DA");
  if (appearance.empty()) return {};
  const Owned<HostColor> parsed(HostColor_NewFromText(appearance.c_str()));
  const std::string name = ReadBytes(HostColor_GetFontName, parsed.get());
  for (const PdfDictionary fonts :
       {GetNestedDict(annotation, {"DR", "Font"}), AppearanceFontsOf(annotation),
        GetNestedDict(PdfDocument_GetRoot(source), {"AcroForm", "DR", "Font"})}) {
    if (const PdfDictionary font = PdfDictionary_GetDict(fonts, name.c_str())) return {name, font};
  }
  return {};
}

// Control codes and the halves of surrogate pairs are not worth making a font for.
bool MayHaveGlyph(char16_t character) {
  return character >= u' ' && (character < 0xD800 || character > 0xDFFF);
}

}  // namespace

// `title_font_` is a reference into `loaded_`, and `entries_` points to it. This works because
// members are built in the order of their declaration, so `loaded_` must stay declared before
// `title_font_`, and that before `entries_`.
CNW_FontMap::CNW_FontMap(PdfDocument source, PdfDocument summary)
    : source_(source),
      summary_(summary),
      title_font_(Load(
          summary, HostFont_GetDict(PdfDocument_AddStandardFont(summary, kTitleFont, nullptr)))),
      entries_{{&title_font_, kTitleResourceName}} {}

void CNW_FontMap::SetFontTarget(PdfDictionary annotation, PdfDictionary page) {
  // Repeating the same target keeps the indexes already handed out and the fonts already listed.
  if (annotation == annotation_ && page == page_) return;
  annotation_ = annotation;
  page_ = page;
  ClearFontEntries();
  appearance_fonts_.reset();
}

int32_t CNW_FontMap::GetGlyphAdvance(int32_t font_index, char16_t character, int32_t) {
  LoadedFont* font = FontAt(font_index);
  return font ? font->Advance(character) : 0;
}

int32_t CNW_FontMap::GetFontAscender(int32_t font_index) {
  const LoadedFont* font = FontAt(font_index);
  return font ? font->ascent() : 0;
}

int32_t CNW_FontMap::GetFontDescender(int32_t font_index) {
  const LoadedFont* font = FontAt(font_index);
  return font ? font->descent() : 0;
}

// Goes from the cheapest source to the dearest and stops at the first font that shows the
// character. The charset matters only when a new font has to be made.
int32_t CNW_FontMap::ChooseFontIndex(char16_t character, int32_t charset, int32_t) {
  if (prefer_title_font_ && title_font_.CanShow(character)) {
    // The exchange lets only the first use on a page add the resource, so a page that never shows
    // the title font does not list it.
    if (!std::exchange(title_font_on_page_, true)) AddFontResource(entries_[kTitleFontIndex]);
    return kTitleFontIndex;
  }
  if (const int32_t index = FindEntryForChar(character); index != text::kNoFont) return index;

  std::optional<NamedFont> found = FindAppearanceFont(character);
  if (!found) found = FindCandidateFont(character);
  if (!found) found = CreateFontForChar(character, static_cast<Charset>(charset));
  if (!found) return text::kNoFont;
  // This comes before the entry is stored because it may change the name, and the entry must hold
  // the key that the page really has.
  AddFontResource(*found);
  return AddFontEntry(std::move(*found));
}

bool CNW_FontMap::IsWesternChar(char16_t character) {
  // Besides the hyphen, the apostrophe and the basic letters, this takes in the accented and
  // extended Latin letters from U+00C0 to U+02AF. Digits and blanks are not included.
  return character == u'-' || character == u'\'' || (character >= u'A' && character <= u'Z') ||
         (character >= u'a' && character <= u'z') || (character >= 0x00C0 && character <= 0x02AF);
}

std::string_view CNW_FontMap::GetEntryResourceName(int32_t font_index) const {
  // The view points into `entries_`, so it must not be kept across a call that adds an entry or
  // changes the target.
  return FontAt(font_index) ? entries_[font_index].name : std::string_view();
}

HostFont CNW_FontMap::GetEntryFont(int32_t font_index) const {
  const LoadedFont* font = FontAt(font_index);
  return font ? font->handle() : nullptr;
}

std::string_view CNW_FontMap::EncodeCharForEntry(int32_t font_index, char16_t character) const {
  LoadedFont* font = FontAt(font_index);
  return font ? font->Encode(character) : std::string_view();
}

LoadedFont& CNW_FontMap::Load(PdfDocument document, PdfDictionary dictionary) {
  // The font is built only for a dictionary not seen before. An unordered map never moves its
  // elements when it grows, so the pointers held by entries, candidates and scripts stay valid.
  return loaded_.try_emplace(dictionary, document, dictionary).first->second;
}

// Leaves the title font, which goes into the new page's resources when it is first used.
void CNW_FontMap::ClearFontEntries() {
  entries_ = {{&title_font_, kTitleResourceName}};
  title_font_on_page_ = false;
}

int32_t CNW_FontMap::AddFontEntry(NamedFont font) {
  entries_.push_back(std::move(font));
  return static_cast<int32_t>(entries_.size()) - 1;
}

LoadedFont* CNW_FontMap::FontAt(int32_t font_index) const {
  // The cast turns a negative index into a huge number, so one comparison rejects both ends.
  return static_cast<size_t>(font_index) < entries_.size() ? entries_[font_index].font : nullptr;
}

int32_t CNW_FontMap::FindEntryForChar(char16_t character) const {
  // Starts after the title font, which is used only when preferred, and ends at the null that
  // `FontAt` gives past the last entry. Entries must therefore never hold a null font.
  for (int32_t index = kTitleFontIndex + 1; LoadedFont* font = FontAt(index); ++index) {
    if (font->CanShow(character)) return index;
  }
  return text::kNoFont;
}

std::optional<CNW_FontMap::NamedFont> CNW_FontMap::FindAppearanceFont(char16_t character) {
  if (!annotation_) return std::nullopt;
  if (!appearance_fonts_) appearance_fonts_ = ListAppearanceFonts();
  for (const NamedFont& own : *appearance_fonts_) {
    if (!own.font->CanShow(character)) continue;
    // Copying waits until the source font is known to show the character, so fonts of no use stay
    // out of the summary. The copy is asked again because it is the one that gets used.
    LoadedFont& copy = CopyOf(*own.font);
    if (copy.CanShow(character)) return NamedFont{&copy, own.name};
  }
  return std::nullopt;
}

std::vector<CNW_FontMap::NamedFont> CNW_FontMap::ListAppearanceFonts() {
  std::vector<DictionaryEntry> listed = EntriesOf(AppearanceFontsOf(annotation_));
  // The default appearance font goes first so that it is preferred. When there is none, its null
  // value drops out at the dictionary check below.
  listed.insert(listed.begin(), FindDefaultAppearanceFont(source_, annotation_));
  std::vector<NamedFont> fonts;
  for (const DictionaryEntry& entry : listed) {
    const PdfDictionary dictionary = AsDictionary(PdfObject_GetDirect(entry.value));
    if (!dictionary) continue;
    LoadedFont& font = Load(source_, dictionary);
    if (font.SuitsRunningText()) fonts.push_back({&font, entry.key});
  }
  return fonts;
}

LoadedFont& CNW_FontMap::CopyOf(const LoadedFont& source_font) {
  // `DeepCopyObject` records only what it reaches through references, not the dictionary it is
  // handed. This map fills that gap, so a font shared by several annotations is copied once.
  PdfDictionary& copy = copied_annotation_fonts_[source_font.dictionary()];
  if (!copy) {
    copy = AsDictionary(DeepCopyObject(source_font.dictionary(), summary_, copied_objects_));
    PdfDocument_AddIndirectObject(summary_, copy);
  }
  return Load(summary_, copy);
}

std::optional<CNW_FontMap::NamedFont> CNW_FontMap::FindCandidateFont(char16_t character) const {
  for (const NamedFont& candidate : candidates_) {
    if (candidate.font->CanShow(character)) return candidate;
  }
  return std::nullopt;
}

// Tries the character's own script first, then the fallback charsets in order. A font joins
// `candidates_` only after `FindCandidateFont` has failed for the character, so the same script's
// font is not added twice.
std::optional<CNW_FontMap::NamedFont> CNW_FontMap::CreateFontForChar(char16_t character,
                                                                     Charset requested) {
  if (!MayHaveGlyph(character)) return std::nullopt;
  const auto serves = [&](Charset charset) {
    ScriptFont& script = FontForCharset(charset);
    if (!script.trial || !script.trial->CanShow(character)) return false;
    // The summary's font is made only once the trial font has shown the character, so unsuccessful
    // trials leave nothing in the summary.
    if (!script.made.font) script.made.font = AddFont(summary_, charset);
    if (!script.made.font || !script.made.font->CanShow(character)) return false;
    candidates_.push_back(script.made);
    return true;
  };
  // The caller gets a copy of the candidate, so a key changed for one page does not alter the name
  // wanted on the next.
  if (serves(CharsetForCodePoint(character, requested, AnsiCodePage()))) return candidates_.back();
  // Arrows, mathematical signs and the like belong to no script, yet most systems can show them.
  for (const Charset charset : FallbackCharsets()) {
    if (serves(charset)) return candidates_.back();
  }
  return std::nullopt;
}

CNW_FontMap::ScriptFont& CNW_FontMap::FontForCharset(Charset charset) {
  const auto [entry, is_new] = charset_fonts_.try_emplace(charset);
  ScriptFont& script = entry->second;
  // A trial that fails is remembered as null and not repeated for later characters of the same
  // charset.
  if (is_new) {
    if (!trials_) trials_.reset(PdfDocument_New());
    script.trial = AddFont(trials_.get(), charset);
    script.made.name = BaseFontNameForCharset(charset);
    // Blanks are dropped for a plain resource key: "Times New Roman" would become "TimesNewRoman".
    std::erase(script.made.name, ' ');
  }
  return script;
}

LoadedFont* CNW_FontMap::AddFont(PdfDocument document, Charset charset) {
  const HostFont font =
      document ? AddFontToDocument(document, BaseFontNameForCharset(charset), charset) : nullptr;
  return font ? &Load(document, HostFont_GetDict(font)) : nullptr;
}

// Changes the font's name to the key that it has, or gets, on the page.
void CNW_FontMap::AddFontResource(NamedFont& font) {
  const PdfDictionary fonts = GetOrCreateResources(page_, "Font");
  for (const DictionaryEntry& entry : EntriesOf(fonts)) {
    // Compares the dictionaries behind the references, so a font that the page already lists under
    // another key is reused under that key.
    if (PdfObject_GetDirect(entry.value) == font.font->dictionary()) {
      font.name = entry.key;
      return;
    }
  }
  // A wanted key that is still taken at this point belongs to a different font, so a fresh one is
  // made up rather than replacing that font.
  if (font.name.empty() || PdfDictionary_HasKey(fonts, font.name.c_str())) {
    font.name = UniqueResourceName(kSpareResourcePrefix, fonts);
  }
  PdfDictionary_SetAtReference(fonts, font.name.c_str(), summary_,
                               PdfDocument_AddIndirectObject(summary_, font.font->dictionary()));
}

}  // namespace summary
