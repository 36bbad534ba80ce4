// The common-controls library, loaded when first needed rather than imported. It is none of the
// system's known libraries, the only ones that a program may import when it runs as administrator,
// as the viewer's registration copy does.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace ui {

// Each of these does nothing and gives FALSE or 0 when the library cannot be loaded.
BOOL RegisterControlClasses(const INITCOMMONCONTROLSEX& classes);
BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace ui
