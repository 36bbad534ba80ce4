#pragma once

#include <string_view>

namespace polyforge {

enum class Tone { kNormal, kError };

// Writes to the console of the process that started this one, in green or red. Without such a
// console the message is dropped.
void WriteConsoleMessage(std::wstring_view text, Tone tone = Tone::kNormal);

}  // namespace polyforge
