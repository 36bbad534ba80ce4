#pragma once

#include <memory>

#include "graphics/fonts/font_instance.h"

// The closed figures of an outline that was loaded at kFacePixelsPerEm, in ems and with cubic
// curves only. Figures without extent are left out. Null if nothing remains or memory runs out.
std::unique_ptr<CKW_PathPointList> PathFromOutline(FT_Outline& outline);
