/*
 * Picks a driver from what the device context reports: displays get CGdiDisplayDriver, PostScript
 * printers CPSPrinterDriver, and other output CGdiPrinterDriver.
 */
#include "graphics/device/win32/dc_render_target.h"

#include "graphics/device/win32/gdi_display_driver.h"
#include "graphics/device/win32/gdi_printer_driver.h"
#include "graphics/device/win32/ps_printer_driver.h"
#include "graphics/postscript/level_detection.h"

int32_t KW_GetPostScriptLevel(HDC dc) {
  if (GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER) return 0;
  return DetectPostScriptLevel([dc](PrinterEscape escape, int32_t input, int32_t* output) {
    // A call without an output pointer passes an output size of 0, so ExtEscape writes nothing
    // back.
    return ExtEscape(dc, static_cast<int>(escape), sizeof input,
                     reinterpret_cast<const char*>(&input), output ? sizeof *output : 0,
                     reinterpret_cast<char*>(output));
  });
}

std::unique_ptr<IKW_RenderDeviceDriver> KW_CreateDeviceDriverForDC(HDC dc, int32_t flags) {
  const int technology = GetDeviceCaps(dc, TECHNOLOGY);
  // An enhanced metafile reports the technology of its reference device, which may be a screen, so
  // the object type is checked as well.
  if (technology != DT_RASPRINTER && technology != DT_PLOTTER &&
      GetObjectType(dc) != OBJ_ENHMETADC) {
    return std::make_unique<CGdiDisplayDriver>(dc);
  }
  const int32_t level = KW_GetPostScriptLevel(dc);
  // Plotters and metafiles that refer to a screen also have level 0 and take this path.
  if (level == 0) return std::make_unique<CGdiPrinterDriver>(dc);
  auto driver = std::make_unique<CPSPrinterDriver>();
  // A failed Init yields null; there is no fallback to CGdiPrinterDriver.
  if (!driver || !driver->Init(dc, level, flags)) return nullptr;
  return driver;
}
