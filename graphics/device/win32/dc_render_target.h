#pragma once

#include <windows.h>

#include <memory>

#include "graphics/device/render_target.h"

// The driver that suits the device context; null if memory runs out. Flags other than 0 make a
// PostScript printer receive CMYK.
std::unique_ptr<IKW_RenderDeviceDriver> KW_CreateDeviceDriverForDC(HDC dc, int32_t flags);

// The PostScript language level of a printer; 0 for any other device.
int32_t KW_GetPostScriptLevel(HDC dc);

// Draws on a device context, which stays the caller's and must outlive the target.
class CKW_DCRenderTarget : public CKW_RenderTarget {
 public:
  explicit CKW_DCRenderTarget(HDC dc, int32_t flags = 0) {
    AttachDriver(KW_CreateDeviceDriverForDC(dc, flags));
  }
};
