// The "Summarize Comments" command, on the ribbon or in the classic menus.
#pragma once

#include <string>

#include "plugins/summary/editor.h"

namespace summary {

// False only when the editor uses menus and has no menu bar. A missing menu or ribbon category
// just leaves the command out.
bool AddSummarizeCommand();
// Gives the command its texts in the language now selected.
void RelabelSummarizeCommand();
void RemoveSummarizeCommand();

// Adds a menu at the end of the menu bar; null when there is none.
HostMenu InsertTopMenu(const char* name, const std::u16string& title);

}  // namespace summary
