#pragma once

#include <ole2.h>

#include "platform/com_ptr.h"

namespace ui {

// What an OLE control sees of its container: a site that fills the client area of `window`, in a
// frame without menus or toolbars. The control may keep the site longer than the window lasts.
platform::ComPtr<IOleClientSite> CreateControlSite(HWND window);

}  // namespace ui
