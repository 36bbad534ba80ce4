#include "updater/app/prompts.h"

#include "platform/resources.h"
#include "settings/win32/overrides.h"
#include "updater/text.h"

namespace updater {
namespace {

// The built-in text of each is the component's name; a language file may give it another.
constexpr UINT kComponentNames[] = {
    IDS_COMPONENT_EAST_ASIAN,     IDS_COMPONENT_DECODERS,  IDS_COMPONENT_SPELLING,
    IDS_COMPONENT_BROWSER_PLUGIN, IDS_COMPONENT_OCR_RU_RU, IDS_COMPONENT_OCR_NL_NL,
    IDS_COMPONENT_OCR_KO_KR,      IDS_COMPONENT_OCR_TR_TR, IDS_COMPONENT_OCR_ZH_CN,
    IDS_COMPONENT_OCR_EFIDE,      IDS_COMPONENT_OCR_PL_PL, IDS_COMPONENT_OCR_PT_PT,
    IDS_COMPONENT_OCR_JP_JP,      IDS_COMPONENT_OCR_LT_LT, IDS_COMPONENT_OCR_LV_LV,
    IDS_COMPONENT_OCR_ET_EE,
};

std::wstring DisplayName(const std::wstring& component) {
  for (const UINT id : kComponentNames) {
    if (EqualsIgnoreCase(platform::ResourceString(id), component)) return LoadLanguageString(id);
  }
  return component;
}

}  // namespace

bool CScrivo_ComponentFound::OnInitDialog() {
  Translate();
  Item(IDC_COMPONENT_NEEDED)
      .SetText(
          FormatLanguageString(IDS_COMPONENT_NEEDED, {DisplayName(component_), GetProductName()}));
  SetItemString(IDC_COMPONENT_HINT,
                EqualsIgnoreCase(component_, L"FileOpen") ? IDS_FILEOPEN_HINT : IDS_COMPONENT_HINT);
  return true;
}

bool CScrivo_DialogLang::OnInitDialog() {
  TranslateAndBrand();
  SetItemString(IDC_LANGUAGE_TEXT, IDS_LANGUAGE_PROMPT);
  link_.SetLinkTarget(settings::Get(settings::kTranslationSite));
  link_.Subclass(Item(IDC_LANGUAGE_LINK).handle());
  return true;
}

}  // namespace updater
