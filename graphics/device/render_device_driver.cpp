/*
 * Answers capability queries from the stored fields, so that a driver can pass on an id without a
 * switch of its own.
 */
#include "graphics/device/render_device_driver.h"

int32_t DeviceDescription::Get(Capability id) const {
  switch (id) {
    case Capability::kDeviceClass:
      return device_class;
    case Capability::kPixelWidth:
      return width;
    case Capability::kPixelHeight:
      return height;
    case Capability::kBitsPerPixel:
      return bits_per_pixel;
    case Capability::kMillimetreWidth:
      return width_mm;
    case Capability::kMillimetreHeight:
      return height_mm;
    case Capability::kRenderCaps:
      return render_caps;
  }
  // An integer cast to Capability may match no case and ends up here.
  return 0;
}
