#include "language/win32/translate_window.h"

#include "core/checked_math.h"
#include "platform/unique_handle.h"

namespace language {

void ApplyWindowEntry(HWND window, const WindowEntry& entry, int dots_per_inch) {
  if (!entry.text.empty()) SetWindowTextW(window, entry.text.c_str());
  if (!entry.HasPlace()) return;

  const auto scale = [dots_per_inch](int64_t pixels) {
    return SaturatingCast<int>(pixels * dots_per_inch / USER_DEFAULT_SCREEN_DPI);
  };
  const int x = scale(entry.left);
  const int y = scale(entry.top);
  SetWindowPos(window, nullptr, x, y, scale(entry.width), scale(entry.height),
               SWP_NOZORDER | SWP_NOACTIVATE | (x == 0 && y == 0 ? SWP_NOMOVE : 0));
}

void ApplyWindowEntry(HWND window, const WindowEntry& entry) {
  const platform::UniqueDc screen(CreateCompatibleDC(nullptr));
  ApplyWindowEntry(window, entry,
                   screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : USER_DEFAULT_SCREEN_DPI);
}

namespace {

BOOL CALLBACK VisitWindow(HWND window, LPARAM visit) {
  (*reinterpret_cast<std::function<void(HWND)>*>(visit))(window);
  return TRUE;
}

}  // namespace

void ForWindowAndDescendants(HWND window, std::function<void(HWND)> visit) {
  // To the enumeration a null window means the desktop.
  if (!window) return;
  visit(window);
  EnumChildWindows(window, VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

}  // namespace language
