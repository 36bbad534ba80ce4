/*
 * Picks a Windows font to stand in for a CJK face from its charset, name, pitch and weight.
 * SubstituteFace() branches on the charset; the Japanese and simplified Chinese branches first
 * look for known words in the name and then fall back on pitch and weight. Two Chinese styles also
 * depend on what is installed, so their answers are kept in the object.
 */
#include "graphics/fonts/cjk_substitution.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "graphics/fonts/font_names.h"

namespace {

// Shift-JIS. The proportional forms have a full-width P in front.
constexpr std::string_view kGothic = "\x83\x53\x83\x56\x83\x62\x83\x4E";
// It ends in the bytes of kGothic, so a search for the plain form finds this one as well.
constexpr std::string_view kProportionalGothic = "\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";
constexpr std::string_view kMincho = "\x96\xBE\x92\xA9";
constexpr std::string_view kProportionalMincho = "\x82\x6F\x96\xBE\x92\xA9";

// GBK.
constexpr std::string_view kKai = "\xBF\xAC";
constexpr std::string_view kFangSong = "\xB7\xC2\xCB\xCE";
constexpr std::string_view kSong = "\xCB\xCE";
constexpr std::string_view kHei = "\xBA\xDA";

constexpr int kHeaviestSongWeight = 550;

constexpr std::pair<std::string_view, std::string_view> kJapaneseAliases[] = {
    {"Heiseimin-W3", "MS Mincho"},
    {"Jun101-Light", "MS Gothic"},
};

bool Mentions(const SystemFontQuery& query, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [&](auto word) { return NameContains(query.face, word); });
}

// The weight decides if the pitch is not roman: at 500 simplified Chinese still gets the serif
// SimSun, at 700 SimHei.
bool WantsSerifs(const SystemFontQuery& query, int heaviest_serif_weight) {
  return (query.pitch_and_family & kPitchRoman) || query.weight <= heaviest_serif_weight;
}

}  // namespace

CjkSubstitution::CjkSubstitution(FaceFinder find_installed_face)
    : find_installed_face_(std::move(find_installed_face)) {}

std::string CjkSubstitution::SubstituteFace(const SystemFontQuery& query) {
  switch (query.charset) {
    case Charset::kShiftJis:
      return std::string(SubstituteJapaneseFace(query));
    case Charset::kGb2312:
      return std::string(SubstituteSimplifiedChineseFace(query));
    case Charset::kHangeul:
      return "Gulim";
    case Charset::kBig5:
      return Mentions(query, {"MSung"}) ? "MingLiU" : "PMingLiU";
    default:
      return query.face;
  }
}

std::string_view CjkSubstitution::SubstituteJapaneseFace(const SystemFontQuery& query) {
  if (Mentions(query, {"Gothic", kGothic})) {
    // The outer test matches both forms, so the proportional one must be sorted out first.
    if (Mentions(query, {"PGothic", kProportionalGothic})) return "MS PGothic";
    if (Mentions(query, {"UI Gothic"})) return "MS UI Gothic";
    return Mentions(query, {"HGSGothicM", "HGMaruGothicMPRO"}) ? "MS PGothic" : "MS Gothic";
  }
  if (Mentions(query, {"Mincho", kMincho})) {
    return Mentions(query, {"PMincho", kProportionalMincho}) ? "MS PMincho" : "MS Mincho";
  }
  for (const auto& [alias, face] : kJapaneseAliases) {
    if (CompareFontNames(query.face, alias) == 0) return face;
  }
  return WantsSerifs(query, kNormalWeight) ? "MS PMincho" : "MS PGothic";
}

std::string_view CjkSubstitution::SubstituteSimplifiedChineseFace(const SystemFontQuery& query) {
  if (Mentions(query, {"KaiTi", kKai})) return InstalledOrSimSun("KaiTi", kaiti_face_);
  // kFangSong ends in the bytes of kSong, so this test must come before the one for SimSun.
  if (Mentions(query, {"FangSong", kFangSong})) {
    return InstalledOrSimSun("FangSong", fangsong_face_);
  }
  if (Mentions(query, {"SimSun", kSong})) return "SimSun";
  if (Mentions(query, {"SimHei", kHei})) return "SimHei";
  return WantsSerifs(query, kHeaviestSongWeight) ? "SimSun" : "SimHei";
}

// Asks the finder once per style: a miss is stored as SimSun, so the cache is no longer empty. The
// view returned points into the cache; SubstituteFace() copies it into a string at once.
std::string_view CjkSubstitution::InstalledOrSimSun(std::string_view prefix, std::string& cache) {
  if (cache.empty()) cache = find_installed_face_(prefix);
  if (cache.empty()) cache = "SimSun";
  return cache;
}
