// Installs a PostScript printer and prints a page on it, reporting what the driver answers.
// Usage: print_job PPD-FILE OUTPUT-FILE FLAGS
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstdlib>

#include "codec/module_manager.h"
#include "graphics/device/win32/dc_render_target.h"
#include "graphics/graphics_module.h"
#include "platform/unique_handle.h"

namespace {

// Serves as the name of both the printer and its driver. It is a writable array because the
// spooler structures take pointers to non-const text.
wchar_t kPrinter[] = L"Paper";

// Registers the driver first, since the printer refers to it by name. Results are not examined
// here; a printer that could not be set up shows later, when no device context can be created for
// it.
void InstallPrinter(wchar_t* ppd) {
  wchar_t program[] = L"wineps.drv";
  wchar_t raw[] = L"RAW";
  DRIVER_INFO_3W driver{.cVersion = 3,
                        .pName = kPrinter,
                        .pDriverPath = program,
                        .pDataFile = ppd,
                        .pConfigFile = program,
                        .pDefaultDataType = raw};
  AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                      APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
  wchar_t port[] = L"FILE:";
  wchar_t processor[] = L"WinPrint";
  PRINTER_INFO_2W printer{.pPrinterName = kPrinter,
                          .pPortName = port,
                          .pDriverName = kPrinter,
                          .pPrintProcessor = processor,
                          .pDatatype = raw};
  // Only the handle is closed; the printer itself stays installed.
  ClosePrinter(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer)));
}

// The gray level of each pixel tells its place, and compresses too badly to fit one escape.
std::unique_ptr<CKW_DIBitmap> Pattern() {
  auto bitmap = CKW_DIBitmap::New(100, 100, KW_BitmapFormatCode::kIndexed8);
  for (int y = 0; y < 100; ++y) {
    // The sum reaches 99 + 198 = 297 and wraps at 256, so the last pixel holds 41.
    for (int x = 0; x < 100; ++x) bitmap->GetWritableRow(y)[x] = static_cast<uint8_t>(x + 2 * y);
  }
  return bitmap;
}

void DrawPage(HDC dc, int flags) {
  // Two separate rectangles make a clip that is not itself a rectangle. Its bounding box ends at
  // 500 by 300, which is what the report should show if the page is at least that large.
  const platform::UniqueRegion clip(CreateRectRgn(0, 0, 300, 300));
  CombineRgn(clip.get(), clip.get(), platform::UniqueRegion(CreateRectRgn(400, 0, 500, 100)).get(),
             RGN_OR);
  SelectClipRgn(dc, clip.get());
  // Created after the clip is selected, so that it starts out with that clip.
  const CKW_DCRenderTarget target(dc, flags);
  IKW_RenderDeviceDriver& driver = *target.driver();

  CKW_PathPointList page;
  // Larger than the clip, so the clip alone decides where the fills end.
  page.AddRectangle(0, 0, 2000, 2000);
  const auto fill = [&](KW_ArgbColor color, KW_BlendType blend) {
    return driver.RenderPath(page, nullptr, nullptr, color, 0, kFillWinding, {}, blend);
  };
  fill(0xFFFF0000, KW_BlendType::kNormal);
  // The driver's answer to a blend mode is kept for the report.
  const bool blended = fill(0xFF0000FF, KW_BlendType::kOverlay);
  // Sends an 80 by 80 part that touches neither the left nor the top edge of the pattern, so the
  // source offset matters.
  driver.BlitBitmap(*Pattern(), 0, {10, 20, 90, 100}, 50, 60, KW_BlendType::kNormal, {});
  std::printf("level=%d postscript=%d caps=%d clip=%dx%d blended=%d\n", KW_GetPostScriptLevel(dc),
              driver.IsPostScriptDriver(), target.render_caps(), target.clip_box().right,
              target.clip_box().bottom, blended);
}

// Records on a metafile that takes the printer as its reference and reports whether its driver
// still counts as PostScript. The driver is a temporary and is gone before the metafile is closed.
void DescribeMetafileOf(HDC printer) {
  const HDC metafile = CreateEnhMetaFileW(printer, nullptr, nullptr, nullptr);
  std::printf("metafile: postscript=%d\n",
              KW_CreateDeviceDriverForDC(metafile, 0)->IsPostScriptDriver());
  DeleteEnhMetaFile(CloseEnhMetaFile(metafile));
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count != 4) return EXIT_FAILURE;
  InstallPrinter(arguments[1]);
  const platform::UniqueDc printer(CreateDCW(nullptr, kPrinter, nullptr, nullptr));
  // The printer's port is FILE:, so the output path is given here.
  const DOCINFOW document{sizeof document, L"Test", arguments[2]};
  if (!printer || StartDocW(printer.get(), &document) <= 0) return EXIT_FAILURE;

  // Must outlive the graphics module, which keeps only a plain pointer to it; the module is
  // therefore destroyed explicitly before this function returns.
  const auto codecs = CCodec_ModuleManager::Create();
  KW_CreateGraphicsModule();
  KW_GetGraphicsModule()->codec_modules = codecs.get();
  StartPage(printer.get());
  KW_CreateDeviceDriverForDC(printer.get(), 0);  // One that never draws must write nothing.
  DrawPage(printer.get(), _wtoi(arguments[3]));
  EndPage(printer.get());
  DescribeMetafileOf(printer.get());
  KW_DestroyGraphicsModule();
  // The exit code depends on the spooler accepting the end of the document, not on the answers
  // printed above.
  return EndDoc(printer.get()) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
