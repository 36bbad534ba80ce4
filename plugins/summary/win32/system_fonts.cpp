#include "plugins/summary/system_fonts.h"

#include <windows.h>

#include <bit>

#include "platform/text.h"
#include "platform/unique_handle.h"

namespace summary {

unsigned AnsiCodePage() { return GetACP(); }

std::optional<LogFont> DescribeSystemFont(std::string_view face_name, Charset charset) {
  const platform::UniqueFont font(CreateFontW(
      0, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, static_cast<DWORD>(charset), OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, platform::Widen(face_name).c_str()));
  LOGFONTW description{};
  if (!GetObjectW(font.get(), sizeof description, &description) || !description.lfFaceName[0]) {
    return std::nullopt;
  }
  return std::bit_cast<LogFont>(description);
}

}  // namespace summary
