// Pieces of text that several windows show.
#pragma once

#include <cstdint>
#include <string>

namespace updater {

// Swaps the point and the comma of a number text for the interface languages that write a decimal
// comma. With `keep_points`, commas still become points but points stay.
std::wstring LocalizeDecimalSeparator(std::wstring text, bool keep_points = false);

// "1.50" for a megabyte and a half.
std::wstring FormatMegabytes(uint64_t bytes);

// " 2 / 5" for index 1 of five.
std::wstring FormatPosition(int index, size_t count);

}  // namespace updater
