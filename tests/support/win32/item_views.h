#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/win32/driver.h"
#include "ui/window_ref.h"

// Reads list views and tree views of another process, whose messages carry pointers.
namespace test {

// One column of a list view, top to bottom.
std::vector<std::wstring> ListViewColumn(ui::WindowRef list, int column);
// The middle of a row's label, in client coordinates.
POINT ListViewRowCenter(ui::WindowRef list, int row);

// The whole tree on one line, children in brackets: "Fruit[Apple, Pear], Nuts".
std::wstring TreeOutline(ui::WindowRef tree);
// The label of the first item with that text, in client coordinates. Throws when there is none.
RECT TreeItemRect(ui::WindowRef tree, const std::wstring& text);
void ClickTreeItem(ui::WindowRef tree, const std::wstring& text, Mouse action = Mouse::kClick);

}  // namespace test
