#include "graphics/device/win32/gdiplus_extension.h"

#include "platform/library_search.h"

void CKW_GdiplusExtension::Load() {
  // From the system folder, so that no file of that name beside the program or a document can
  // stand in.
  const HMODULE library = platform::LoadSystemLibrary(L"GDIPLUS.DLL");
  if (!library) return;

#define KW_RESOLVE_ENTRY_POINT(name) \
  if (!platform::FindFunction(library, #name, name)) return;
  KW_GDIPLUS_ENTRY_POINTS(KW_RESOLVE_ENTRY_POINT)
#undef KW_RESOLVE_ENTRY_POINT

  ULONG_PTR token;
  const Gdiplus::GdiplusStartupInput input;
  if (GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) module = library;
}

GdiplusPtr<Gdiplus::GpGraphics> CreateGdiplusGraphics(const CKW_GdiplusExtension& api, HDC dc) {
  Gdiplus::GpGraphics* graphics = nullptr;
  if (api.GdipCreateFromHDC(dc, &graphics) == Gdiplus::Ok) {
    api.GdipSetPageUnit(graphics, Gdiplus::UnitPixel);
  }
  return {graphics, api.GdipDeleteGraphics};
}
