#pragma once

#include "graphics/device/win32/gdiplus_extension.h"
#include "graphics/fonts/win32/direct_write_loader.h"
#include "graphics/graphics_module.h"

class CKW_Win32PlatformData final : public PlatformData {
 public:
  // That of the graphics module; null without one.
  static CKW_Win32PlatformData* Current();

  bool is_newer_system = false;  // Later than Windows 4, so GDI can stretch with halftones.
  CKW_GdiplusExtension gdiplus;
  CKW_DirectWriteState direct_write;
};

// The entry points of GDI+, or null if it is not available.
const CKW_GdiplusExtension* AvailableGdiplus();
