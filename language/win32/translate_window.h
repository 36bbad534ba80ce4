#pragma once

#include <windows.h>

#include <functional>

#include "language/language_entries.h"

namespace language {

// Sets the entry's text, when it has one, and its place, scaled to `dots_per_inch`. A place at the
// origin only resizes the window.
void ApplyWindowEntry(HWND window, const WindowEntry& entry, int dots_per_inch);
// The same at the screen's resolution.
void ApplyWindowEntry(HWND window, const WindowEntry& entry);

// Visits the window and then its descendants at every depth.
void ForWindowAndDescendants(HWND window, std::function<void(HWND)> visit);

}  // namespace language
