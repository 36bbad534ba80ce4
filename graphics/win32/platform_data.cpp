#include "graphics/win32/platform_data.h"

std::unique_ptr<PlatformData> PlatformData::Create() {
  auto data = std::make_unique<CKW_Win32PlatformData>();
  if (!data) return nullptr;
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  data->is_newer_system = GetVersionExA(&version) && version.dwMajorVersion > 4;
  data->gdiplus.Load();
  return data;
}

CKW_Win32PlatformData* CKW_Win32PlatformData::Current() {
  CKW_GraphicsModule* const module = KW_GetGraphicsModule();
  return module ? static_cast<CKW_Win32PlatformData*>(module->platform_data()) : nullptr;
}

const CKW_GdiplusExtension* AvailableGdiplus() {
  const CKW_Win32PlatformData* const data = CKW_Win32PlatformData::Current();
  return data && data->gdiplus.module ? &data->gdiplus : nullptr;
}
