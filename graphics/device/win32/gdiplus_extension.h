#pragma once

#include <windows.h>
// The order matters: gdiplus.h relies on these.
#include <objidl.h>
// clang-format off
#include <gdiplus.h>
// clang-format on

#include <memory>

// The flat API of GDI+. It counts as available only if it has every one of these.
// clang-format off
#define KW_GDIPLUS_ENTRY_POINTS(ENTRY)                                                            \
  ENTRY(GdipCreatePath2) ENTRY(GdipSetPenDashStyle) ENTRY(GdipSetPenDashArray)                    \
  ENTRY(GdipSetPenDashCap197819) ENTRY(GdipSetPenLineJoin) ENTRY(GdipSetPenWidth)                 \
  ENTRY(GdipCreateFromHDC) ENTRY(GdipSetPageUnit) ENTRY(GdipSetSmoothingMode)                     \
  ENTRY(GdipCreateSolidFill) ENTRY(GdipFillPath) ENTRY(GdipDeleteBrush) ENTRY(GdipCreatePen1)     \
  ENTRY(GdipSetPenMiterLimit) ENTRY(GdipDrawPath) ENTRY(GdipDeletePen) ENTRY(GdipDeletePath)      \
  ENTRY(GdipDeleteGraphics) ENTRY(GdipCreateBitmapFromFileICM)                                    \
  ENTRY(GdipCreateBitmapFromStreamICM) ENTRY(GdipGetImageHeight) ENTRY(GdipGetImageWidth)         \
  ENTRY(GdipGetImagePixelFormat) ENTRY(GdipBitmapLockBits) ENTRY(GdipGetImagePaletteSize)         \
  ENTRY(GdipGetImagePalette) ENTRY(GdipBitmapUnlockBits) ENTRY(GdipDisposeImage)                  \
  ENTRY(GdipFillRectangle) ENTRY(GdipCreateBitmapFromScan0) ENTRY(GdipSetImagePalette)            \
  ENTRY(GdipSetInterpolationMode) ENTRY(GdipDrawImagePointsI) ENTRY(GdipCreateBitmapFromGdiDib)   \
  ENTRY(GdiplusStartup) ENTRY(GdipDrawLineI) ENTRY(GdipResetClip) ENTRY(GdipCreatePath)           \
  ENTRY(GdipAddPathPath) ENTRY(GdipSetPathFillMode) ENTRY(GdipSetClipPath) ENTRY(GdipGetClip)     \
  ENTRY(GdipCreateRegion) ENTRY(GdipGetClipBoundsI) ENTRY(GdipSetClipRegion)                      \
  ENTRY(GdipWidenPath) ENTRY(GdipAddPathLine) ENTRY(GdipAddPathRectangle)                         \
  ENTRY(GdipDeleteRegion) ENTRY(GdipGetDC) ENTRY(GdipReleaseDC) ENTRY(GdipSetPenLineCap197819)    \
  ENTRY(GdipSetPenDashOffset) ENTRY(GdipResetPath) ENTRY(GdipCreateRegionPath)                    \
  ENTRY(GdipCreateFont) ENTRY(GdipGetFontSize) ENTRY(GdipCreateFontFamilyFromName)                \
  ENTRY(GdipSetTextRenderingHint) ENTRY(GdipDrawDriverString) ENTRY(GdipCreateMatrix2)            \
  ENTRY(GdipDeleteMatrix) ENTRY(GdipSetWorldTransform) ENTRY(GdipResetWorldTransform)             \
  ENTRY(GdipDeleteFontFamily) ENTRY(GdipDeleteFont) ENTRY(GdipNewPrivateFontCollection)           \
  ENTRY(GdipDeletePrivateFontCollection) ENTRY(GdipPrivateAddMemoryFont)                          \
  ENTRY(GdipGetFontCollectionFamilyList) ENTRY(GdipGetFontCollectionFamilyCount)                  \
  ENTRY(GdipSetTextContrast) ENTRY(GdipSetPixelOffsetMode) ENTRY(GdipGetImageGraphicsContext)     \
  ENTRY(GdipDrawImageI) ENTRY(GdipDrawImageRectI) ENTRY(GdipDrawString)                           \
  ENTRY(GdipSetPenTransform)
// clang-format on

// The declarations lend their types; nothing is linked against GDI+.
namespace gdiplus_api {
using namespace Gdiplus::DllExports;
using Gdiplus::GdiplusStartup;
}  // namespace gdiplus_api

// GDI+, loaded at run time. It is started once and never shut down or unloaded.
struct CKW_GdiplusExtension {
  // A failure only leaves `module` null.
  void Load();

#define KW_DECLARE_ENTRY_POINT(name) decltype(&gdiplus_api::name) name = nullptr;
  KW_GDIPLUS_ENTRY_POINTS(KW_DECLARE_ENTRY_POINT)
#undef KW_DECLARE_ENTRY_POINT

  HMODULE module = nullptr;  // Null if GDI+ is not available.
};

// Owns a GDI+ object, together with the entry point that deletes it.
template <class Object>
using GdiplusPtr = std::unique_ptr<Object, Gdiplus::GpStatus(WINAPI*)(Object*)>;

// A surface on the device context that counts in pixels; null if it cannot be made.
GdiplusPtr<Gdiplus::GpGraphics> CreateGdiplusGraphics(const CKW_GdiplusExtension& api, HDC dc);
