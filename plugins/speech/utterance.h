#pragma once

#include <string>
#include <string_view>

namespace speech {

// The speech markup that says a page's text at an engine pitch. Nothing in the text can become
// markup or make it ill-formed, and ligatures are spelt out. A page without text is announced as
// blank.
std::u16string MakeUtterance(std::u16string_view text, int engine_pitch);

}  // namespace speech
