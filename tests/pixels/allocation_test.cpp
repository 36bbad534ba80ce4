/*
 * Runs bitmap operations while allocations fail, and checks that they end in a whole picture, a
 * null or an unchanged bitmap. The expected picture is made first, with no probe active, then
 * compared with what comes out under failure. The last test caps live memory instead and counts
 * calls of the out-of-memory handler.
 */
#include <functional>

#include "graphics/bitmap/bitmap_view.h"
#include "tests/pixels/test_images.h"
#include "tests/support/allocation_probe.h"

namespace {

using enum KW_BitmapFormatCode;
using Result = std::unique_ptr<CKW_DIBitmap>;

TEST(OutOfMemory, ANewBitmapIsCompleteOrNull) {
  Random random;
  const TightBitmap indexed(8, 5, {kIndexed8Alpha, true}, random);
  const TightBitmap cmyk(8, 5, ImageKind{kCmyk32Alpha}, random);
  // Eight by six, so that the stretch to -4 by 3 below divides both sides by exactly two.
  const TightBitmap gray(8, 6, ImageKind{kIndexed8}, random);
  const CKW_Rect clip{1, 1, 6, 4};
  const std::function<Result()> operations[] = {
      [&] { return indexed.Clone(&clip); },
      [&] { return indexed.TransposedClone(true, false); },
      [&] { return indexed.StretchedCopy(11, 3); },
      [&] { return indexed.StretchedCopy(11, 3, KW_ScaleQuick); },
      [&] { return gray.StretchedCopy(-4, 3); },  // By a whole factor.
      [&] { return cmyk.ConvertedCopy(kIndexed8Alpha, &clip); },
      [&] {
        // The view ends with the lambda, so its bitmap is cloned to give a result that outlives
        // it.
        const CKW_BitmapView view(indexed);
        return view.Get() ? view.Get()->Clone() : nullptr;
      },
      [&] {
        Result copy = cmyk.StretchedCopy(3, 3);
        const bool copied =
            copy && copy->CopyChannel(KW_ColorChannel::kCyan, indexed, KW_ColorChannel::kRed);
        return copied ? std::move(copy) : nullptr;
      },
  };
  for (const auto& operation : operations) {
    const Result expected = operation();
    test::ForEachAllocationFailure([&](const test::AllocationProbe& probe) {
      const Result result = operation();
      // A failure excuses a null, but not a picture that differs from the expected one.
      EXPECT_TRUE((probe.HasFailed() && !result) || SameImage(result.get(), *expected));
    });
  }
}

TEST(OutOfMemory, AFailedConversionLeavesTheBitmapAsItWas) {
  Random random;
  const TightBitmap original(8, 5, ImageKind{kRgb24Alpha}, random);
  test::ForEachAllocationFailure([&](const test::AllocationProbe& probe) {
    const Result bitmap = original.Clone();
    // The clone itself can be what failed, and then there is nothing to convert.
    if (!bitmap) return;
    const bool converted = bitmap->ConvertInPlace(kIndexed8Alpha);
    EXPECT_NE(converted, probe.HasFailed());
    EXPECT_TRUE(converted || SameImage(bitmap.get(), original));
  });
}

TEST(OutOfMemory, IsReportedOnlyForSmallBuffers) {
  // The handler captures nothing and can reach this counter only because it is static.
  static int reports = 0;
  CKW_MemoryManager* manager = KW_GetMemoryManager();
  const auto previous = std::exchange(manager->out_of_memory_handler,
                                      [](CKW_MemoryManager*, void*) { return ++reports; });
  test::AllocationProbe probe;
  probe.LimitLiveBytes(1000);
  // At one byte per pixel this asks for 12,000,000 bytes and goes unreported; one row less asks
  // for 11,996,000 and is reported.
  EXPECT_FALSE(CKW_DIBitmap().Create(4000, 3000, kMask8));
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(CKW_DIBitmap().Create(4000, 2999, kMask8));
  EXPECT_EQ(reports, 1);
  manager->out_of_memory_handler = previous;
}

}  // namespace
