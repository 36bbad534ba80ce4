/*
 * Prints to the console of the parent process, which is attached when the first message is
 * written, and puts the colours back afterwards.
 */
#include "setup/polyforge/win32/console.h"

#include <windows.h>

#include <initializer_list>

namespace polyforge {
namespace {

// Null as long as no attempt to attach has succeeded.
HANDLE ParentConsole() {
  static HANDLE output = nullptr;
  if (!output) {
    // AttachConsole fails while the process still has a console, so that one is given up first.
    FreeConsole();
    if (AttachConsole(ATTACH_PARENT_PROCESS)) output = GetStdHandle(STD_OUTPUT_HANDLE);
  }
  return output;
}

}  // namespace

void WriteConsoleMessage(std::wstring_view text, Tone tone) {
  const HANDLE output = ParentConsole();
  CONSOLE_SCREEN_BUFFER_INFO before;
  if (!output || !GetConsoleScreenBufferInfo(output, &before)) return;

  SetConsoleTextAttribute(output, tone == Tone::kError ? FOREGROUND_RED : FOREGROUND_GREEN);
  // Each piece is written by its own length, so the text needs no terminator.
  for (const auto piece : std::initializer_list<std::wstring_view>{L"\n\n", text, L"\n"}) {
    DWORD written = 0;
    WriteConsoleW(output, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
  }
  SetConsoleTextAttribute(output, before.wAttributes);
}

}  // namespace polyforge
