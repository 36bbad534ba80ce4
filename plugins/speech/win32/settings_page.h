// The "Speech" page of the editor's preferences. There is one at a time.
#pragma once

#include "plugins/host/handles.h"

namespace speech {

void CreateSettingsPage(void* data, host::WindowHandle parent);
// Both do nothing without a page.
void DestroySettingsPage();
void ApplySettingsPage();

}  // namespace speech
