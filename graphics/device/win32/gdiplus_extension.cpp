#include "graphics/device/win32/gdiplus_extension.h"

#include "platform/library_search.h"

namespace {

template <class Function>
bool Resolve(HMODULE library, const char* name, Function& entry_point) {
  entry_point = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return entry_point != nullptr;
}

}  // namespace

void CKW_GdiplusExtension::Load() {
  // From the system folder, so that no file of that name beside the program or a document can
  // stand in.
  const HMODULE library = platform::LoadSystemLibrary(L"GDIPLUS.DLL");
  if (!library) return;

#define KW_RESOLVE_ENTRY_POINT(name) \
  if (!Resolve(library, #name, name)) return;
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
