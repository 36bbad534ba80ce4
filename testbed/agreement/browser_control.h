#pragma once

#include "platform/com_ptr.h"

namespace testbed {

// Stands in for the system's browser control, for which Wine has no HTML engine here. It shows a
// file's text without its tags, and appends a line for each call that matters to C:\browser.log.
// It asks its listener before each navigation, as the real control does; a double click on the
// text follows the page's first link.
platform::ComPtr<IUnknown> CreateBrowserControl();

}  // namespace testbed
