// What the font map asks of the operating system.
#pragma once

#include <optional>
#include <string_view>

#include "plugins/summary/charsets.h"
#include "plugins/summary/editor.h"

namespace summary {

unsigned AnsiCodePage();

// The description by which the editor finds a font of the system.
std::optional<LogFont> DescribeSystemFont(std::string_view face_name, Charset charset);

}  // namespace summary
