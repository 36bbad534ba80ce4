// The GDI printer driver, recorded into a metafile and played back.
#include "tests/devices/win32/canvas.h"

namespace {

using enum KW_BitmapFormatCode;
using Drawing = std::function<void(IKW_RenderDeviceDriver&)>;

class GdiPrinter : public EngineTest {
 protected:
  // Draws into a metafile through the printer driver, then replays the records onto a canvas
  // holding the backdrop and returns the result. Each call starts transfers_ afresh, so it
  // describes only the latest print.
  Picture Print(const Drawing& draw) {
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    {
      // The inner scope destroys the target and its driver while the recorder is still open,
      // because closing the metafile ends the life of that context.
      const CKW_DCRenderTarget target(recorder);
      EXPECT_EQ(target.device_class(), kPrinterDevice);
      draw(*target.driver());
    }
    const platform::UniqueResource<HENHMETAFILE, DeleteEnhMetaFile> file(
        CloseEnhMetaFile(recorder));
    Canvas page(backdrop_);
    transfers_.clear();
    // The records are played one by one, so that nothing scales them to a frame.
    const auto play = [](HDC, HANDLETABLE* handles, const ENHMETARECORD* record, int count,
                         LPARAM context) CALLBACK {
      // Enumeration runs without a context of its own, so the page's context travels in the
      // parameter together with the list to fill.
      auto& [dc, transfers] = *reinterpret_cast<std::pair<HDC, Transfers&>*>(context);
      if (record->iType == EMR_STRETCHDIBITS) {
        // Copies only the fixed part of the record. The pixels behind it are not kept, so the
        // offsets in the copy must not be followed.
        transfers.push_back(*reinterpret_cast<const EMRSTRETCHDIBITS*>(record));
      }
      PlayEnhMetaFileRecord(dc, handles, record, count);
      // Zero would stop the enumeration before the remaining records were played.
      return TRUE;
    };
    std::pair<HDC, Transfers&> context{page.dc(), transfers_};
    EnumEnhMetaFile(nullptr, file.get(), play, &context, nullptr);
    return page.Look();
  }

  // The counterpart of Print: the same drawing on the same backdrop, but straight through the
  // display driver.
  Picture Display(const Drawing& draw) {
    Canvas screen(backdrop_);
    draw(*screen);
    return screen.Look();
  }

  using Transfers = std::vector<EMRSTRETCHDIBITS>;

  Picture backdrop_{Canvas::kWidth, Canvas::kHeight, 0xFFC0E0A0};
  Transfers transfers_;
};

TEST_F(GdiPrinter, ReportsThePaperSize) {
  // The checks sit inside the drawing because the driver exists only while Print is recording.
  Print([](IKW_RenderDeviceDriver& driver) {
    const auto dc = static_cast<HDC>(driver.GetNativeDC());
    EXPECT_EQ(driver.GetCapability(Capability::kMillimetreWidth), GetDeviceCaps(dc, HORZSIZE));
    EXPECT_EQ(driver.GetCapability(Capability::kMillimetreHeight), GetDeviceCaps(dc, VERTSIZE));
    EXPECT_EQ(driver.GetCapability(Capability::kRenderCaps), 2);
    EXPECT_FALSE(driver.IsPostScriptDriver());
  });
}

TEST_F(GdiPrinter, DrawsPathsAsTheDisplayDoes) {
  const Drawing draw = [](IKW_RenderDeviceDriver& driver) {
    driver.ClipToFilledPath(Path{Move(0, 0), Line(120, 10), Closed(Line(30, 100))}, nullptr,
                            kFillWinding);
    const CKW_StrokeState state{.line_join = LineJoin::kRound, .line_width = 6};
    driver.RenderPath(Path{Move(20, 20), Curve(90, 0), Curve(120, 90), Closed(Curve(30, 70))},
                      nullptr, &state, kPureRed, kPureBlue, kFillWinding | kFillAliased, {},
                      kNormal);
  };
  EXPECT_TRUE(LooksLike(Print(draw), Display(draw)));
  // A fixed point inside the shape must be red, since two equally empty pictures would also look
  // alike.
  EXPECT_EQ(Print(draw).At(50, 40), kPureRed);
}

TEST_F(GdiPrinter, DrawsOpaqueBitmapsAsTheDisplayDoesAndRefusesTheRest) {
  for (const BitmapKind kind : AllBitmapKinds()) {
    const auto bitmap = RandomBitmap(kind, 21, 14);
    // Alpha would have to be blended with what is on the page, and an 8-bit mask is refused along
    // with it.
    const bool printable = !bitmap->HasAlpha() && kind.format != kMask8;
    std::vector<bool> answers;
    const Drawing draw = [&](IKW_RenderDeviceDriver& driver) {
      // A mask is halftoned when it is enlarged, which is not the display's way.
      const int scale = bitmap->IsMask() ? 1 : 3;
      // Negative sizes mirror both ways. At scale 3 the bitmap covers 37 to 100 by 48 to 90, clear
      // of the blit above it, which covers 5 to 21 by 6 to 13.
      const Placement mirrored{100, 90, -21 * scale, -14 * scale};
      answers = {driver.BlitBitmap(*bitmap, 0xFF2060C0, {3, 2, 19, 9}, 5, 6, kNormal, {}),
                 driver.StretchBitmap(*bitmap, kPureRed, mirrored, nullptr, 0, {}, kNormal)};
    };
    const Picture page = Print(draw);
    // Checked before Display runs, because drawing on the display overwrites the answers. Both
    // calls must agree, and a refusal must leave the backdrop untouched.
    EXPECT_EQ(answers, std::vector(2, printable)) << kind.Name();
    EXPECT_TRUE(LooksLike(page, printable ? Display(draw) : backdrop_)) << kind.Name();
    // Although the stretch is mirrored, the destination sizes that are recorded must be positive.
    for (const EMRSTRETCHDIBITS& sent : transfers_) EXPECT_TRUE(sent.cxDest > 0 && sent.cyDest > 0);
  }
}

TEST_F(GdiPrinter, PaintsAMaskInTwoPassesOrOneForBlack) {
  const auto mask = RandomBitmap({kMask1}, 16, 16);
  // The AND pass turns the mask's pixels black and keeps the rest, and the OR pass then adds the
  // colour. On the backdrop, C0E0A0 becomes 000000 and then FF0000. Black has nothing to add, so
  // one pass is enough, and a translucent colour sends no record at all.
  const std::pair<uint32_t, std::vector<DWORD>> cases[] = {
      {kPureRed, {SRCAND, SRCPAINT}}, {kOpaqueBlack, {SRCAND}}, {0x80FF0000, {}}};
  for (const auto& [color, expected] : cases) {
    Print([&, ink = color](IKW_RenderDeviceDriver& driver) {
      driver.StretchBitmap(*mask, ink, {0, 0, 64, 64}, nullptr, 0, {}, kNormal);
    });
    std::vector<DWORD> operations;
    for (const EMRSTRETCHDIBITS& sent : transfers_) operations.push_back(sent.dwRop);
    EXPECT_EQ(operations, expected);
  }
}

// Asks of every pixel which part of the unit square it shows.
Picture UnderMatrix(Picture page, const CKW_DIBSource& bitmap, const CKW_AffineMatrix& matrix) {
  CKW_AffineMatrix inverse;
  inverse.SetReverse(matrix);
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      // Samples the pixel's centre. Under {80, 0, 0, -64, 10, 80}, pixel (10, 16) gives u = 0.5 /
      // 80 and v = 63.5 / 64, which is column 0 and row 0.
      float u = x + 0.5f;
      float v = y + 0.5f;
      inverse.TransformPoint(u, v);
      if (u <= 0 || u >= 1 || v <= 0 || v >= 1) continue;
      const KW_ArgbColor color =
          ColorAt(bitmap, u * bitmap.GetWidth(), (1 - v) * bitmap.GetHeight(), kPureBlue);
      // Unset mask pixels are transparent and keep the page.
      if (AlphaOf(color) != 0) page.At(x, y) = color;
    }
  }
  return page;
}

TEST_F(GdiPrinter, DrawsUprightTurnedAndSlantedBitmaps) {
  // The sides are 80 and 64 long, the bitmap's own size, so except for the slanted case each
  // source pixel meets exactly one page pixel.
  const struct {
    CKW_AffineMatrix matrix;
    bool slanted;
  } cases[] = {
      {{80, 0, 0, -64, 10, 80}, false}, {{-80, 0, 0, 64, 90, 10}, false},
      {{0, 80, -64, 0, 90, 10}, false}, {{0, -80, 64, 0, 10, 90}, false},
      {{0, 80, 64, 0, 10, 10}, false},  {{70, 35, 28, -56, 5, 60}, true},
  };
  for (const KW_BitmapFormatCode format : {kRgb24, kIndexed1, kMask1}) {
    const auto bitmap = RandomBitmap({format}, 80, 64, 16);
    for (const auto& row : cases) {
      bool drawn = false;
      const Picture page = Print([&](IKW_RenderDeviceDriver& driver) {
        void* handle;
        // An alpha of 254 is already translucent and is refused for every format here.
        EXPECT_FALSE(driver.StartTransformedBitmap(*bitmap, 254, kPureBlue, row.matrix, 0, handle,
                                                   {}, kNormal));
        drawn = driver.StartTransformedBitmap(*bitmap, 255, kPureBlue, row.matrix, 0, handle, {},
                                              kNormal);
      });
      // The slanted RGB bitmap is the one combination refused, and the page must then stay as it
      // was.
      EXPECT_EQ(drawn, !row.slanted || format != kRgb24);
      const Picture expected = drawn ? UnderMatrix(backdrop_, *bitmap, row.matrix) : backdrop_;
      // Along slanted edges the two ways of choosing pixels may differ, so only pixels with 3 even
      // ones around them count. The other cases must match exactly.
      const int margin = row.slanted ? 3 : 0;
      EXPECT_TRUE(LooksLike(page, expected, 0,
                            [&](int x, int y) { return expected.IsFlatAround(x, y, margin); }))
          << BitmapKind{format}.Name() << ", case " << &row - cases;
    }
  }
}

}  // namespace
