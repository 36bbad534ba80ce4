// Without GDI a font is described by just what was asked for, on a Western system.
#include "plugins/summary/system_fonts.h"

#include <algorithm>
#include <iterator>

namespace summary {

unsigned AnsiCodePage() { return 1252; }

std::optional<LogFont> DescribeSystemFont(std::string_view face_name, Charset charset) {
  LogFont description{.charset = static_cast<uint8_t>(charset)};
  std::ranges::copy(face_name.substr(0, std::size(description.face_name) - 1),
                    description.face_name);
  return description;
}

}  // namespace summary
