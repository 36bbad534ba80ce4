#pragma once

#include <ole2.h>

#include <string>

#include "platform/com_ptr.h"
#include "ui/window.h"

namespace ui {

// A child window filled by the system's browser control.
class HtmlView : public Window {
 public:
  HtmlView() : has_ole_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~HtmlView() override;

  // False, with no window left, when the system has no browser control.
  bool Create(const wchar_t* name, const RECT& rect, HWND parent, int id);

  // Starts loading a file or an address. The control itself shows what goes wrong.
  void Navigate(const std::wstring& location) const;
  void Stop() const;

 private:
  bool PreTranslateMessage(MSG& message) override;
  Reply OnMessage(const Message& message) override;
  void OnDestroy() override { CloseControl(); }
  bool OpenControl();
  void CloseControl();

  const bool has_ole_;
  platform::ComPtr<IOleObject> control_;
};

}  // namespace ui
