// Static controls that act as links.
#pragma once

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "ui/window.h"

namespace updater {

// What both kinds of link share: colours, font, size, cursor and tooltip. A link without a text
// shows its target, and one without a target takes its text for it.
class LinkControl : public ui::Window {
 public:
  // As a hover colour: the system's highlight colour.
  static constexpr COLORREF kSystemHoverColor = CLR_INVALID;

  void SetLinkTarget(std::wstring target);
  const std::wstring& GetLinkTarget() const { return target_; }

  void SetLinkColors(COLORREF normal, COLORREF visited, COLORREF hover = kSystemHoverColor);
  COLORREF GetNormalColor() const { return normal_color_; }
  COLORREF GetVisitedColor() const { return visited_color_; }
  COLORREF GetHoverColor() const { return hover_color_; }

  void MarkVisited(bool visited = true);
  bool IsVisited() const { return visited_; }

  // Keeps a copy of the cursor; null stands for the default one.
  void SetHandCursor(HCURSOR cursor);
  HCURSOR GetHandCursor() const { return cursor_.get(); }

  void SetUnderlined(bool underlined);
  bool IsUnderlined() const { return underlined_; }

  void SetFitToText(bool fit);
  bool IsFitToText() const { return fit_to_text_; }
  // Shrinks the control to its text, towards the edge that the text is aligned to.
  void FitToText();

  void ShowOpenError(int code) const;

 protected:
  using UniqueCursor = platform::UniqueResource<HCURSOR, DestroyCursor>;

  virtual void OpenTarget() = 0;
  virtual UniqueCursor LoadDefaultCursor() const;
  // Opens the target with the program for ".htm" files, and shows the outcome: the error
  // `code_without_browser` when there is no such program.
  void OpenInBrowser(int code_without_browser);

 private:
  void OnAttached() override;
  bool PreTranslateMessage(MSG& message) override;
  ui::Reply OnReflected(const ui::Message& message) override;
  ui::Reply OnMessage(const ui::Message& message) override;

  void RebuildFont();
  void CreateToolTip();
  void UpdateToolTip(UINT message);
  void TrackHover(POINT mouse);
  void SetHovering(bool hovering);

  COLORREF normal_color_ = RGB(0, 0, 238);
  COLORREF visited_color_ = RGB(85, 26, 139);
  COLORREF hover_color_ = GetSysColor(COLOR_HIGHLIGHT);
  bool hovering_ = false;
  bool visited_ = false;
  bool underlined_ = true;
  bool fit_to_text_ = true;
  std::wstring target_;
  platform::UniqueFont font_;
  UniqueCursor cursor_;
  ui::WindowRef tool_tip_;  // Ends with the top-level window, which owns it.
};

// Opens its target through the shell, and failing that in the browser.
class CHyperLink final : public LinkControl {
  void OpenTarget() override;
};

// Opens its target in the browser, or writes a mail to it.
class CKWHyperLink final : public LinkControl {
 public:
  void SetLinkTarget(std::wstring target, bool is_mail);

 private:
  void OpenTarget() override;
  UniqueCursor LoadDefaultCursor() const override;

  bool is_mail_ = false;
};

}  // namespace updater
