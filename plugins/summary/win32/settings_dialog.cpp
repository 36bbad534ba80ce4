/*
 * Lets the user choose how comments are summarized, then makes the summary when OK is pressed. The
 * saved choices fill the controls at the start. Layout and page range mode are kept current in
 * `choices_` with each click, while ReadControls fetches the rest at the end. The first and last
 * page are not part of `choices_`, so each dialog starts with the whole document. The choices are
 * saved only if the summary succeeds.
 */
#include "plugins/summary/win32/settings_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/resources.h"
#include "plugins/host/win32/text.h"
#include "plugins/summary/resource.h"
#include "plugins/summary/win32/summary_run.h"
#include "ui/controls.h"

namespace summary {
namespace {

// The radio buttons' ids run in the order of the values that they choose.
constexpr int kFirstLayoutButton = IDC_LINES_SEPARATE;
constexpr int kFirstPageRangeButton = IDC_ALL_PAGES;

// Indexed by the layout's value, so the order must match that of the layouts and of their radio
// buttons.
constexpr int kLayoutPreviews[kLayoutCount] = {IDB_LINES_SEPARATE, IDB_LINES_SINGLE,
                                               IDB_COMMENTS_ONLY, IDB_NUMBERS_SEPARATE,
                                               IDB_NUMBERS_SINGLE};

constexpr int kConnectorLineControls[] = {
    IDC_LINE_GROUP, IDC_LINE_COLOR_LABEL, IDC_LINE_COLOR,    IDC_OPACITY_LABEL,
    IDC_OPACITY,    IDC_PERCENT_LABEL,    IDC_OPACITY_SLIDER};

// Ties a combo box to the choice that it sets. FillLists and ReadControls run through the same
// table, and the position in the list is itself the stored value, so the entries must keep their
// order.
struct ChoiceList {
  int id;
  int count;
  // A function, because the papers take their text ids from a table while the other lists count up
  // from a first id.
  int (*text_id)(int index);
  int DialogChoices::*choice;
};

constexpr ChoiceList kChoiceLists[] = {
    {IDC_COMMENT_TYPE, kTypeFilterCount, [](int index) { return IDS_FIRST_TYPE_FILTER + index; },
     &DialogChoices::type_filter},
    {IDC_PAPER, kPaperCount, [](int index) { return kPapers[index].text_id; },
     &DialogChoices::paper},
    {IDC_FONT_SIZE, kFontSizeCount, [](int index) { return IDS_FIRST_FONT_SIZE + index; },
     &DialogChoices::font_size},
    {IDC_SORT_KEY, kSortKeyCount, [](int index) { return IDS_FIRST_SORT_KEY + index; },
     &DialogChoices::sort_key},
};

// Checks the button at `index` alone, and none for an index outside the group.
void CheckOneOf(ui::WindowRef dialog, int first_id, int count, int index) {
  for (int button = 0; button < count; ++button) {
    dialog.Item<ui::Button>(first_id + button).SetChecked(button == index);
  }
}

}  // namespace

CSettingsDlg::CSettingsDlg() : Dialog(IDD_SETTINGS) {}

bool CSettingsDlg::OnInitDialog() {
  color_button_.Subclass(Item(IDC_LINE_COLOR).handle());
  TranslateDialog(handle(), IDD_SETTINGS);
  HostUI_PrepareDialog(handle());
  HostUI_PrepareDialog(Item(IDC_OPACITY_SLIDER).handle());

  // The choices must be loaded before the calls below, which set the controls from them.
  choices_ = LoadChoices();
  SetLayout(choices_.layout);
  FillLists();
  FillPageLists();
  SetPageRangeMode(choices_.page_range_mode);
  Item<ui::Button>(IDC_EMPTY_PAGES).SetChecked(choices_.pages_without_comments);
  color_button_.SetColor(static_cast<COLORREF>(choices_.line_color));
  // The range is set before the position, since a track bar keeps its position within the range it
  // has at that moment.
  Item<ui::TrackBar>(IDC_OPACITY_SLIDER).SetRange(0, kFullOpacity);
  Item<ui::TrackBar>(IDC_OPACITY_SLIDER).SetPosition(choices_.line_opacity);
  Item(IDC_OPACITY).SetText(std::to_wstring(choices_.line_opacity));
  return true;
}

void CSettingsDlg::FillLists() {
  for (const ChoiceList& list : kChoiceLists) {
    const auto box = Item<ui::ComboBox>(list.id);
    for (int index = 0; index < list.count; ++index) {
      box.Add(ToWindows(LoadUiText(list.text_id(index))));
    }
    box.Select(choices_.*list.choice);
  }
}

void CSettingsDlg::FillPageLists() {
  const auto from = Item<ui::ComboBox>(IDC_FROM);
  const auto to = Item<ui::ComboBox>(IDC_TO);
  const int count =
      PdfDocument_GetPageCount(HostDocument_GetPdfDocument(HostApp_GetActiveDocument()));
  for (int page = 1; page <= count; ++page) {
    from.Add(std::to_wstring(page));
    to.Add(std::to_wstring(page));
  }
  // List positions are page numbers less one: with 12 pages the second list starts at position 11,
  // which reads "12".
  from.Select(0);
  to.Select(count - 1);
}

void CSettingsDlg::SetLayout(int layout) {
  choices_.layout = layout;
  CheckOneOf(*this, kFirstLayoutButton, kLayoutCount, layout);
  // A stored layout may lie outside the known ones. Then no button is checked, the line controls
  // are hidden and the preview stays as it is; the test also guards the array lookup below.
  const bool known = layout >= 0 && layout < kLayoutCount;
  for (const int id : kConnectorLineControls) {
    Item(id).Show(known && HasConnectorLines(static_cast<Layout>(layout)));
  }
  if (!known) return;
  platform::UniqueBitmap picture(
      LoadBitmapW(platform::CurrentModule(), MAKEINTRESOURCEW(kLayoutPreviews[layout])));
  Item(IDC_PREVIEW).Send(STM_SETIMAGE, IMAGE_BITMAP, picture.get());
  // The old picture is freed by this assignment, so the control must already have been given the
  // new one. The member keeps the new picture alive while the control shows it.
  preview_ = std::move(picture);
}

void CSettingsDlg::SetPageRangeMode(int mode) {
  choices_.page_range_mode = mode;
  CheckOneOf(*this, kFirstPageRangeButton, kPageRangeModeCount, mode);
  for (const int id : {IDC_FROM, IDC_TO}) {
    Item(id).Enable(mode == static_cast<int>(PageRangeMode::kFromTo));
  }
}

bool CSettingsDlg::OnCommand(int id, int code) {
  // The distance from the first button's id is the value: the third layout button gives 2, and so
  // the preview IDB_COMMENTS_ONLY. This needs consecutive ids within each group and no overlap
  // between the groups.
  if (const int layout = id - kFirstLayoutButton; layout >= 0 && layout < kLayoutCount) {
    SetLayout(layout);
  } else if (const int mode = id - kFirstPageRangeButton; mode >= 0 && mode < kPageRangeModeCount) {
    SetPageRangeMode(mode);
  } else if ((id == IDC_FROM || id == IDC_TO) && code == CBN_EDITCHANGE) {
    KeepPageInsideDocument(id);
  } else if (id == IDC_OPACITY && code == EN_CHANGE) {
    OnOpacityTyped();
  } else if (id == IDC_LINE_COLOR && code == BN_CLICKED) {
    ChooseLineColor();
  } else {
    return false;
  }
  return true;
}

// The slider reports every move, whether by mouse or by key, with this message.
ui::Reply CSettingsDlg::OnMessage(const ui::Message& message) {
  if (message.id != WM_HSCROLL) return std::nullopt;
  // Changing this text raises EN_CHANGE, which leads to OnOpacityTyped.
  Item(IDC_OPACITY).SetText(std::to_wstring(Item<ui::TrackBar>(IDC_OPACITY_SLIDER).Position()));
  return 0;
}

void CSettingsDlg::KeepPageInsideDocument(int list_id) {
  const auto list = Item<ui::ComboBox>(list_id);
  const int page = NumberIn(list_id);
  // An empty field also reads as zero and so jumps to the first page. With 12 pages, 0 becomes 1
  // and 15 becomes 12.
  if (page <= 0) list.Select(0);
  if (page > list.Count()) list.Select(list.Count() - 1);
}

void CSettingsDlg::OnOpacityTyped() {
  const auto slider = Item<ui::TrackBar>(IDC_OPACITY_SLIDER);
  // With the focus on the slider, the text has changed because the slider moved, so there is
  // nothing to carry back to it.
  if (slider.HasFocus()) return;
  if (NumberIn(IDC_OPACITY) > kFullOpacity) {
    // This raises EN_CHANGE again; the nested call finds the number at the limit and goes no
    // deeper.
    Item(IDC_OPACITY).SetText(std::to_wstring(kFullOpacity));
  }
  slider.SetPosition(NumberIn(IDC_OPACITY));
}

void CSettingsDlg::ChooseLineColor() {
  // Static, so that the custom colours a user mixes are still there the next time the colour
  // dialog opens.
  static COLORREF custom_colors[16] = {};
  CHOOSECOLORW choice{
      .lStructSize = sizeof choice, .hwndOwner = handle(), .lpCustColors = custom_colors};
  if (ChooseColorW(&choice)) color_button_.SetColor(choice.rgbResult);
}

// Zero for a text that is no number; a number too large for an int gives the largest.
int CSettingsDlg::NumberIn(int control_id) const {
  // On Windows a long has 32 bits, so the limits of wcstol are also those of int.
  return std::wcstol(Item(control_id).Text().c_str(), nullptr, 10);
}

// Layout and page range mode are missing here because SetLayout and SetPageRangeMode have already
// stored them.
void CSettingsDlg::ReadControls() {
  for (const ChoiceList& list : kChoiceLists) {
    choices_.*list.choice = Item<ui::ComboBox>(list.id).Selection();
  }
  choices_.pages_without_comments = Item<ui::Button>(IDC_EMPTY_PAGES).IsChecked();
  choices_.line_color = static_cast<int>(color_button_.GetColor());
  // OnOpacityTyped leaves a negative number in the field, so -5 becomes 0 here.
  choices_.line_opacity = std::clamp(NumberIn(IDC_OPACITY), 0, kFullOpacity);
}

void CSettingsDlg::OnOK() {
  ReadControls();
  const HostDocument document = HostApp_GetActiveDocument();
  // Turns a page number into an index from zero: "7" gives 6, while "0", an empty field or a word
  // gives 0.
  const auto page_index_in = [&](int list_id) { return std::max(NumberIn(list_id), 1) - 1; };
  SummarySettings settings = SettingsFor(choices_);
  settings.pages = SelectedPages(document, static_cast<PageRangeMode>(choices_.page_range_mode),
                                 {.first = page_index_in(IDC_FROM), .last = page_index_in(IDC_TO)});
  // Takes back the layout that SettingsFor settled on, so the one saved is the one used. It must
  // happen before `settings` is moved away below.
  choices_.layout = static_cast<int>(settings.layout);

  // The progress dialog dispatches messages. While this dialog stays open the editor takes none of
  // them, and while it is disabled it takes none itself.
  Disable();
  if (SummarizeAndOpen(document, std::move(settings), handle())) SaveChoices(choices_);
  // The dialog closes whether or not a summary was made.
  EndDialog(IDOK);
}

}  // namespace summary
