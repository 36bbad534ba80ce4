#include "updater/app/chooser_dialog.h"

#include "updater/app/display_text.h"
#include "updater/text.h"

namespace updater {
namespace {

struct Banner {
  const wchar_t* language;
  UINT bitmap;
};

constexpr Banner kBanners[] = {
    {L"de_de", IDB_BANNER_DE_DE}, {L"zh_cn", IDB_BANNER_ZH_CN}, {L"fr_fr", IDB_BANNER_FR_FR},
    {L"tw_cn", IDB_BANNER_TW_CN}, {L"jp_jp", IDB_BANNER_JP_JP}, {L"es_la", IDB_BANNER_ES_LA},
    {L"ru_ru", IDB_BANNER_RU_RU}, {L"pt_br", IDB_BANNER_PT_BR}, {L"ko_kr", IDB_BANNER_KO_KR},
    {L"it_it", IDB_BANNER_IT_IT}, {L"nl_nl", IDB_BANNER_NL_NL}, {L"hk_cn", IDB_BANNER_HK_CN},
};

constexpr wchar_t kOfferSize[] = L"0";

UINT BannerFor(const std::wstring& language) {
  for (const Banner& banner : kBanners) {
    if (language == banner.language) return banner.bitmap;
  }
  return IDB_BANNER_EN_US;
}

}  // namespace

bool CScrivo_DlgUpdatesList::OnInitDialog() {
  TranslateAndBrand();
  banner_.Subclass(Item(IDC_BANNER).handle());
  banner_.SetBitmap(BannerFor(GetLanguagePart(GetCurrentLanguageCode())), /*reload=*/false);
  tree_.Subclass(Item(IDC_AVAILABLE).handle());
  tree_.Fill(manager_.module_list());
  Item(IDC_ADD).Enable(!manager_.module_list().empty());
  Item(IDC_REMOVE).Disable();
  Item(IDOK).Disable();
  return true;
}

bool CScrivo_DlgUpdatesList::OnCommand(int id, int code) {
  if (id == IDC_ADD) {
    Add();
  } else if (id == IDC_REMOVE || (id == IDC_CHOSEN && code == LBN_DBLCLK)) {
    Remove();
  } else if (id == IDC_CHOSEN && code == LBN_SELCHANGE) {
    ShowChosenEntry();
  } else {
    return false;
  }
  return true;
}

void CScrivo_DlgUpdatesList::OnOK() {
  for (const auto [kind, module] : chosen_) {
    if (kind == RowKind::kModule) manager_.download_list().push_back(module);
    if (kind == RowKind::kChromeOffer) module->chrome_accepted = true;
    if (kind == RowKind::kToolbarOffer) module->toolbar_accepted = true;
  }
  EndDialog(IDOK);
}

void CScrivo_DlgUpdatesList::OnTreeSelection() {
  const MODULEINFO* module = tree_.SelectedModule();
  if (!module) {
    ShowDetails({}, {});
    return;
  }
  ShowModule(*module);
  Item(IDC_ADD).Enable(CanAdd(*module));
  chosen_list().Select(ui::kNoSelection);
}

bool CScrivo_DlgUpdatesList::CanAdd(const MODULEINFO& module) const {
  if (module.queued) return false;
  return chosen_.empty() ||
         !(module.IsApplicationUpdate() || chosen_.front().module->IsApplicationUpdate());
}

void CScrivo_DlgUpdatesList::Add() {
  MODULEINFO* module = tree_.SelectedModule();
  if (!module || !CanAdd(*module)) return;
  module->queued = true;
  AppendRow({RowKind::kModule, module}, module->title);
  if (tree_.RemoveSelected()) OnTreeSelection();
  if (CarriesPartnerOffers(*module) && !tree_.HasApplicationUpdates()) AddOffers(*module);
  if (tree_.IsEmpty()) Item(IDC_ADD).Disable();
  ShowTotals();
}

void CScrivo_DlgUpdatesList::AddOffers(MODULEINFO& update) {
  if (!offers_) {
    // The check dispatches messages, and the lists must not change under it.
    Disable();
    offers_ = CheckPartnerOffers();
    Enable();
    tree_.Focus();
  }
  if (offers_->chrome) AppendRow({RowKind::kChromeOffer, &update}, L"Google Chrome");
  if (offers_->toolbar) AppendRow({RowKind::kToolbarOffer, &update}, L"Google Toolbar");
}

void CScrivo_DlgUpdatesList::AppendRow(Row row, const std::wstring& text) {
  chosen_.push_back(row);
  chosen_list().Add(text);
}

void CScrivo_DlgUpdatesList::Remove() {
  const int index = chosen_list().Selection();
  if (index < 0 || index >= std::ssize(chosen_)) return;
  const auto [kind, module] = chosen_[index];
  EraseRow(index);
  if (kind != RowKind::kModule) return;
  // What can be left beside an application update is its offers, which go with it.
  while (module->IsApplicationUpdate() && !chosen_.empty()) EraseRow(0);
  module->queued = false;
  tree_.Insert(*module);

  chosen_list().Select(0);
  if (chosen_.empty()) tree_.Focus();
  ShowChosenEntry();
  Item(IDC_ADD).Enable();
  ShowTotals();
}

void CScrivo_DlgUpdatesList::EraseRow(int index) {
  chosen_.erase(chosen_.begin() + index);
  chosen_list().Remove(index);
}

void CScrivo_DlgUpdatesList::ShowChosenEntry() {
  const int index = chosen_list().Selection();
  if (index < 0 || index >= std::ssize(chosen_)) {
    OnTreeSelection();
    return;
  }
  const auto [kind, module] = chosen_[index];
  if (kind == RowKind::kModule) {
    ShowModule(*module);
  } else {
    ShowDetails(kind == RowKind::kChromeOffer ? module->gg_chrome : module->gg_toolbar, kOfferSize);
  }
}

void CScrivo_DlgUpdatesList::ShowDetails(const std::wstring& description,
                                         const std::wstring& size) {
  Item(IDC_DESCRIPTION).SetText(description);
  Item(IDC_MODULE_SIZE).SetText(size);
}

void CScrivo_DlgUpdatesList::ShowModule(const MODULEINFO& module) {
  const bool has_size = Contains(module.size, L"B");
  ShowDetails(module.description, has_size ? FormatMegabytes(module.SizeInBytes()) + L"MB" : L"");
}

void CScrivo_DlgUpdatesList::ShowTotals() {
  uint64_t bytes = 0;
  for (const auto [kind, module] : chosen_) {
    if (kind == RowKind::kModule) bytes += module->SizeInBytes();
  }
  Item(IDC_TOTAL_SIZE).SetText(LocalizeDecimalSeparator(L'(' + FormatMegabytes(bytes) + L" MB)"));
  Item(IDOK).Enable(!chosen_.empty());
  Item(IDC_REMOVE).Enable(!chosen_.empty());
}

}  // namespace updater
