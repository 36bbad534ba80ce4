#pragma once

#include <ole2.h>

#include <string>

#include "platform/com_ptr.h"
#include "ui/window.h"

namespace ui {

// A child window filled by the system's browser control, which shows the one document that the
// view is navigated to and nothing else: every other navigation (a link, a script, a dropped
// file, a frame) and every new window that a document asks for is refused.
class HtmlView : public Window {
 public:
  HtmlView();
  ~HtmlView() override;

  // False, with no window left, when the system has no browser control, or one that cannot tell
  // the view of its navigations.
  bool Create(const wchar_t* name, const RECT& rect, HWND parent, int id);

  // Starts loading a file or an address, the one navigation that the control is let make. The
  // control itself shows what goes wrong.
  void Navigate(const std::wstring& location) const;
  void Stop() const;

 private:
  class NavigationGuard;

  bool PreTranslateMessage(MSG& message) override;
  Reply OnMessage(const Message& message) override;
  void OnDestroy() override { CloseControl(); }
  bool OpenControl();
  void CloseControl();

  const bool has_ole_;
  platform::ComPtr<IOleObject> control_;
  platform::ComPtr<NavigationGuard> guard_;
  DWORD guard_cookie_ = 0;
};

}  // namespace ui
