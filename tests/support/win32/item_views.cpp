/*
 * List view and tree view messages carry pointers that the receiving process follows, so their
 * records must lie in that process. Remote puts a record there and reads it back; QueryText pairs
 * it with a remote text buffer. The tree functions walk from item to item with Relative, and the
 * rectangles found give ClickAt its points.
 */
#include "tests/support/win32/item_views.h"

#include <commctrl.h>

#include <array>
#include <stdexcept>

#include "platform/unique_handle.h"

namespace test {
namespace {

using TextBuffer = std::array<wchar_t, 512>;

// A T in the address space of the process that owns a window.
template <class T>
class Remote {
 public:
  // Copies `value` into the other process. If that process cannot be opened, the allocation fails
  // as well and the constructor throws.
  explicit Remote(ui::WindowRef window, const T& value = {}) {
    DWORD id = 0;
    GetWindowThreadProcessId(window.handle(), &id);
    process_ = platform::UniqueHandle(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id));
    address_ = VirtualAllocEx(process_.get(), nullptr, sizeof(T), MEM_COMMIT, PAGE_READWRITE);
    if (!address_) throw std::runtime_error("the window's process is gone");
    WriteProcessMemory(process_.get(), address_, &value, sizeof(T), nullptr);
  }
  // Runs before process_ closes its handle, which the release still needs. MEM_RELEASE requires
  // the size 0.
  ~Remote() { VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE); }

  void* address() const { return address_; }
  T Read() const {
    T value{};
    ReadProcessMemory(process_.get(), address_, &value, sizeof(T), nullptr);
    return value;
  }

 private:
  platform::UniqueHandle process_;
  void* address_ = nullptr;
};

// Sends a message whose record, an LVITEMW or a TVITEMW, asks for a text.
template <class Item>
std::wstring QueryText(ui::WindowRef view, UINT message, WPARAM wparam, Item item) {
  const Remote<TextBuffer> text(view);
  // An address in the view's process, meaningless in this one. The record has this program's
  // layout, so both processes need the same pointer size.
  item.pszText = static_cast<wchar_t*>(text.address());
  item.cchTextMax = std::tuple_size_v<TextBuffer>;
  // The temporary Remote lives to the end of this statement, so the record is there until Send has
  // returned.
  view.Send(message, wparam, Remote<Item>(view, item).address());
  return text.Read().data();
}

HTREEITEM Relative(ui::WindowRef tree, HTREEITEM item, UINT relation) {
  return reinterpret_cast<HTREEITEM>(tree.Send(TVM_GETNEXTITEM, relation, item));
}

std::wstring ItemText(ui::WindowRef tree, HTREEITEM handle) {
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = handle;
  return QueryText(tree, TVM_GETITEMW, 0, item);
}

// Goes along the siblings and calls itself for children: "Fruit" is added, then its children as
// "[Apple, Pear]", then ", " and "Nuts". Collapsed children are included; an empty tree gives an
// empty string.
std::wstring OutlineFrom(ui::WindowRef tree, HTREEITEM first) {
  std::wstring outline;
  for (HTREEITEM item = first; item; item = Relative(tree, item, TVGN_NEXT)) {
    if (item != first) outline += L", ";
    outline += ItemText(tree, item);
    if (const HTREEITEM child = Relative(tree, item, TVGN_CHILD)) {
      outline += L'[' + OutlineFrom(tree, child) + L']';
    }
  }
  return outline;
}

}  // namespace

std::vector<std::wstring> ListViewColumn(ui::WindowRef list, int column) {
  LVITEMW item{};
  item.iSubItem = column;
  std::vector<std::wstring> texts;
  for (LRESULT row = 0; row < list.Send(LVM_GETITEMCOUNT); ++row) {
    texts.push_back(QueryText(list, LVM_GETITEMTEXTW, row, item));
  }
  return texts;
}

POINT ListViewRowCenter(ui::WindowRef list, int row) {
  // LVM_GETITEMRECT takes the wanted part from the `left` field and then overwrites the whole
  // rectangle. A label from 20 to 120 across and 40 to 56 down gives (70, 48).
  const Remote<RECT> remote(list, {LVIR_LABEL, 0, 0, 0});
  list.Send(LVM_GETITEMRECT, row, remote.address());
  const RECT label = remote.Read();
  return {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
}

std::wstring TreeOutline(ui::WindowRef tree) {
  return OutlineFrom(tree, Relative(tree, nullptr, TVGN_ROOT));
}

RECT TreeItemRect(ui::WindowRef tree, const std::wstring& text) {
  // The walk follows TVGN_NEXTVISIBLE, so an item under a collapsed parent is not found and the
  // function throws.
  HTREEITEM item = Relative(tree, nullptr, TVGN_ROOT);
  while (item && ItemText(tree, item) != text) item = Relative(tree, item, TVGN_NEXTVISIBLE);
  if (!item) throw std::runtime_error("the tree has no such item");
  // TVM_GETITEMRECT expects the item's handle at the start of the very memory where it writes the
  // rectangle. TRUE asks for the text's rectangle rather than the whole line's.
  union Query {
    HTREEITEM item;
    RECT label;
  };
  const Remote<Query> remote(tree, {.item = item});
  tree.Send(TVM_GETITEMRECT, TRUE, remote.address());
  return remote.Read().label;
}

void ClickTreeItem(ui::WindowRef tree, const std::wstring& text, Mouse action) {
  const RECT label = TreeItemRect(tree, text);
  ClickAt(tree, {(label.left + label.right) / 2, (label.top + label.bottom) / 2}, action);
}

}  // namespace test
