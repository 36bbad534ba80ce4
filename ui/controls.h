#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/window_ref.h"

// Typed views of the standard controls: `Item<ui::ComboBox>(kPaperSize).Select(0)`.
namespace ui {

// The selection of a list in which nothing is selected.
inline constexpr int kNoSelection = -1;

// A check box or radio button.
class Button : public WindowRef {
 public:
  using WindowRef::WindowRef;

  bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
  void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
};

// The messages by which the two kinds of string list do the same things.
struct ListMessages {
  UINT add, remove, count, selection, select, text_length, text, data, set_data;
};

template <ListMessages kMessages>
class StringList : public WindowRef {
 public:
  using WindowRef::WindowRef;

  // Returns the new entry's index, which in a sorted list need not be the last.
  int Add(const std::wstring& text) const {
    return static_cast<int>(Send(kMessages.add, 0, text.c_str()));
  }
  void Remove(int index) const { Send(kMessages.remove, index); }
  int Count() const { return static_cast<int>(Send(kMessages.count)); }
  int Selection() const { return static_cast<int>(Send(kMessages.selection)); }
  // Does not notify the parent.
  void Select(int index) const { Send(kMessages.select, index); }
  // Empty for an index outside the list.
  std::wstring ItemText(int index) const {
    const LRESULT length = Send(kMessages.text_length, index);
    if (length <= 0) return {};
    std::wstring text(length, L'\0');
    const LRESULT copied = Send(kMessages.text, index, text.data());
    text.resize(copied > 0 ? copied : 0);
    return text;
  }
  LPARAM ItemData(int index) const { return Send(kMessages.data, index); }
  void SetItemData(int index, LPARAM data) const { Send(kMessages.set_data, index, data); }
};

using ComboBox =
    StringList<ListMessages{CB_ADDSTRING, CB_DELETESTRING, CB_GETCOUNT, CB_GETCURSEL, CB_SETCURSEL,
                            CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETITEMDATA, CB_SETITEMDATA}>;
using ListBox =
    StringList<ListMessages{LB_ADDSTRING, LB_DELETESTRING, LB_GETCOUNT, LB_GETCURSEL, LB_SETCURSEL,
                            LB_GETTEXTLEN, LB_GETTEXT, LB_GETITEMDATA, LB_SETITEMDATA}>;

class ProgressBar : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void SetRange(int low, int high) const { Send(PBM_SETRANGE32, low, high); }
  int Position() const { return static_cast<int>(Send(PBM_GETPOS)); }
  void SetPosition(int position) const { Send(PBM_SETPOS, position); }
};

class TrackBar : public WindowRef {
 public:
  using WindowRef::WindowRef;

  void SetRange(int low, int high) const {
    Send(TBM_SETRANGEMIN, FALSE, low);
    Send(TBM_SETRANGEMAX, TRUE, high);
  }
  int Position() const { return static_cast<int>(Send(TBM_GETPOS)); }
  void SetPosition(int position) const { Send(TBM_SETPOS, TRUE, position); }
};

}  // namespace ui
