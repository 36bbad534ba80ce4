// Who owns which window, and what a modal dialog leaves behind.

#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/sample_ids.h"
#include "ui/dialog.h"

namespace {

// Runs an action from inside its modal loop.
class ActingDialog : public ui::Dialog {
 public:
  explicit ActingDialog(std::function<void(ui::Dialog&)> action)
      : Dialog(IDD_SAMPLE), action_(std::move(action)) {}

 private:
  bool OnInitDialog() override { return Post(WM_APP); }
  ui::Reply OnMessage(const ui::Message& message) override {
    if (message.id != WM_APP) return std::nullopt;
    action_(*this);
    return 0;
  }

  std::function<void(ui::Dialog&)> action_;
};

class Lifetime : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(owner_.Create(nullptr)); }

  const ui::DialogClass dialog_class_{SAMPLE_CLASS};
  ui::Dialog owner_{IDD_SAMPLE};
};

TEST_F(Lifetime, TheOwnerIsDisabledOnlyWhileTheDialogRuns) {
  ActingDialog dialog([&](ui::Dialog& self) {
    EXPECT_FALSE(owner_.IsEnabled());
    self.EndDialog(5);
    self.EndDialog(6);
  });
  EXPECT_EQ(dialog.DoModal(owner_.Item(IDOK).handle()), 5);
  EXPECT_TRUE(owner_.IsEnabled());
  EXPECT_EQ(dialog.handle(), nullptr);

  EXPECT_EQ(ui::Dialog(/*template_id=*/999).DoModal(owner_.handle()), ui::Dialog::kNotCreated);
  EXPECT_TRUE(owner_.IsEnabled());
}

TEST_F(Lifetime, AQuitRequestEndsTheDialogAndReachesTheOuterLoop) {
  EXPECT_EQ(ActingDialog([](ui::Dialog&) { PostQuitMessage(9); }).DoModal(), IDCANCEL);
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
    DispatchMessageW(&message);
  }
  EXPECT_EQ(message.message, UINT{WM_QUIT});
  EXPECT_EQ(message.wParam, 9u);
}

TEST_F(Lifetime, AnObjectDestroysOnlyTheWindowItCreated) {
  const ui::WindowRef borrowed = owner_.Item(IDC_NAME);
  ui::WindowRef created;
  {
    ui::Window subclass, child, rival;
    ASSERT_TRUE(subclass.Subclass(borrowed.handle()));
    EXPECT_FALSE(rival.Subclass(borrowed.handle()));
    ASSERT_TRUE(child.CreateChild(L"STATIC", L"", 0, {0, 0, 9, 9}, owner_.handle(), 1));
    created = ui::WindowRef(child.handle());
  }
  EXPECT_FALSE(created.Exists());
  EXPECT_EQ(ui::Window::FromHandle(borrowed.handle()), nullptr);
  borrowed.SetText(L"still works");
  EXPECT_EQ(borrowed.Text(), L"still works");
}

}  // namespace
