// The commands on the ribbon's view category. The editor owns the elements, so none is removed.
// Whatever of them is missing is skipped.
#pragma once

#include "plugins/speech/command_table.h"

namespace speech {

void BuildRibbon();

// Null when the ribbon lacks it.
host::RibbonElement FindRibbonElement(const Command& command);

// Gives the element of a read command the texts and the image for `state`.
void ShowRibbonState(host::RibbonElement element, const Command& command, ReadState state);

// Loads every text anew.
void RelabelRibbon(const ReadingStatus& status);

}  // namespace speech
