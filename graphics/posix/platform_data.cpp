// Away from Windows the engine has no system fonts and no device contexts.
#include "graphics/fonts/system_font_info.h"
#include "graphics/graphics_module.h"

std::unique_ptr<PlatformData> PlatformData::Create() { return nullptr; }

UniqueSystemFontInfo KW_CreateSystemFontInfo() { return nullptr; }
