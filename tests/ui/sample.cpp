// A program made of one dialog that uses each part of the window layer. Its exit code is the number
// typed into the dialog, or IDCANCEL. With the argument "hidden" the dialog is never shown.

#include <string_view>

#include "platform/resources.h"
#include "tests/ui/sample_ids.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/gdi.h"
#include "ui/worker_thread.h"

namespace {

// Draws itself, and turns from red to blue when clicked.
class Swatch : public ui::Window {
  void OnAttached() override { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }

  ui::Reply OnReflected(const ui::Message& message) override {
    if (message.id == WM_DRAWITEM) {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lparam);
      FillRect(item.hDC, &item.rcItem, platform::UniqueBrush(CreateSolidBrush(color_)).get());
      return TRUE;
    }
    if (message.id != WM_COMMAND) return std::nullopt;
    color_ = RGB(0, 0, 255);
    Redraw();
    return 0;
  }

  COLORREF color_ = RGB(255, 0, 0);
};

class SampleDialog : public ui::Dialog {
 public:
  explicit SampleDialog(bool hidden) : Dialog(IDD_SAMPLE), hidden_(hidden) {}

 private:
  bool OnInitDialog() override {
    if (hidden_) StayHidden();
    SetStatus(platform::ResourceString(IDS_GREETING));
    for (const wchar_t* fruit : {L"Apple", L"Pear"}) Item<ui::ComboBox>(IDC_FRUIT).Add(fruit);
    swatch_.Subclass(Item(IDC_SWATCH).handle());
    page_.Create(handle());
    return true;
  }

  bool PreTranslateMessage(MSG& message) override {
    if (message.message != WM_KEYDOWN || message.wParam != VK_F2) return false;
    Item(IDCANCEL).Enable(!Item(IDCANCEL).IsEnabled());
    return true;
  }

  bool OnCommand(int id, int code) override {
    if (id == IDC_FRUIT && code == CBN_SELCHANGE) {
      const auto fruits = Item<ui::ComboBox>(IDC_FRUIT);
      SetStatus(fruits.ItemText(fruits.Selection()));
    } else if (id == IDC_SWATCH) {
      SetStatus(L"The swatch let its click through");
    } else if (id == IDC_WORK) {
      worker_.Start([this](std::stop_token stop) { Work(stop); });
    } else {
      return false;
    }
    return true;
  }

  void OnOK() override {
    worker_.StopAndJoin();
    EndDialog(static_cast<int>(GetDlgItemInt(handle(), IDC_NAME, nullptr, FALSE)));
  }

  // Keeps sending to the dialog, so that a join that did not dispatch messages would never end.
  void Work(std::stop_token stop) {
    while (!stop.stop_requested()) SetStatus(L"Working");
    Item(IDC_NAME).SetText(L"7");
  }

  void SetStatus(const std::wstring& text) { Item(IDC_STATUS).SetText(text); }

  bool hidden_;
  Swatch swatch_;
  ui::Dialog page_{IDD_PAGE};
  ui::WorkerThread worker_;
};

class SampleApp : public ui::Application {
  bool InitInstance() override {
    const ui::DialogClass dialog_class(SAMPLE_CLASS);
    const bool hidden = std::wstring_view(GetCommandLineW()).ends_with(L"hidden");
    set_exit_code(SampleDialog(hidden).DoModal());
    return true;
  }
};

}  // namespace

int main() { return SampleApp().Run(); }
