#include "language/language_codes.h"

#include <iterator>
#include <utility>

namespace language {
namespace {

constexpr int kFirstCode = 49002;
constexpr std::wstring_view kParts[] = {
    L"ar_ae",  // 49002 Arabic
    L"bg_bg",  // 49003 Bulgarian
    L"hu_hu",  // 49004 Hungarian
    L"ca_es",  // 49005 Catalan
    L"cz_cz",  // 49006 Czech
    L"zh_cn",  // 49007 Chinese-Simplified
    L"tw_cn",  // 49008 Chinese-Traditional
    L"da_dk",  // 49009 Danish
    L"nl_nl",  // 49010 Dutch
    L"en_us",  // 49011 English
    L"et_ee",  // 49012 Estonian
    L"fi_fi",  // 49013 Finnish
    L"fr_fr",  // 49014 French
    L"gl_es",  // 49015 Galician
    L"de_de",  // 49016 German
    L"el_gr",  // 49017 Greek
    L"it_it",  // 49018 Italian
    L"ko_kr",  // 49019 Korean
    L"lv_lv",  // 49020 Latvian
    L"lt_lt",  // 49021 Lithuanian
    L"nb_no",  // 49022 Norwegian
    L"pl_pl",  // 49023 Polish
    L"pt_pt",  // 49024 Portuguese
    L"pt_br",  // 49025 Portuguese_Brazilian
    L"ro_ro",  // 49026 Romanian
    L"ru_ru",  // 49027 Russian
    L"sl_si",  // 49028 Slovenian
    L"es_es",  // 49029 Spanish
    L"sv_se",  // 49030 Swedish
    L"tr_tr",  // 49031 Turkish
    L"he_il",  // 49032 Hebrew
    L"jp_jp",  // 49033 Japanese
    L"th_th",  // 49034 Thai
    L"va_es",  // 49035 Valencian
    L"ga_ie",  // 49036 Ireland
    L"hk_cn",  // 49037 Hong Kong
    L"sr_rs",  // 49038 Serbian
    L"es_la",  // 49039 Spanish_Latin American
};

constexpr std::pair<uint16_t, uint16_t> kByWholeId[] = {
    {1028, 49008},  // Chinese, Taiwan
    {1046, 49025},  // Portuguese, Brazil
    {2052, 49007},  // Chinese, mainland
    {3076, 49037},  // Chinese, Hong Kong
};

constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr std::pair<uint16_t, uint16_t> kByPrimaryLanguage[] = {
    {7, kGerman},   // German
    {10, 49039},    // Spanish, which always gets the Latin American file
    {12, kFrench},  // French
    {16, 49018},    // Italian
    {17, 49033},    // Japanese
    {18, 49019},    // Korean
    {19, 49010},    // Dutch
    {25, 49027},    // Russian
};

}  // namespace

std::wstring_view LanguagePart(int code) {
  if (code < kFirstCode || code - kFirstCode >= std::ssize(kParts)) return {};
  return kParts[code - kFirstCode];
}

uint16_t CodeForSystemLanguage(uint16_t system_language) {
  for (const auto& [id, code] : kByWholeId) {
    if (id == system_language) return code;
  }
  for (const auto& [primary, code] : kByPrimaryLanguage) {
    if (primary == (system_language & kPrimaryLanguageMask)) return code;
  }
  return kBuiltIn;
}

}  // namespace language
