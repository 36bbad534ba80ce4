#include "graphics/device/render_target.h"

#include <gtest/gtest.h>

#include "graphics/device/mono_transform.h"
#include "tests/devices/engine.h"
#include "tests/devices/picture.h"

namespace {

// A device of 100 by 50 pixels that notes the clip of each stretch, and refuses it.
class RefusingDriver final : public IKW_RenderDeviceDriver {
 public:
  explicit RefusingDriver(std::vector<CKW_Rect>& clips) : clips_(clips) {}

  int32_t GetCapability(Capability id) const override {
    return DeviceDescription{.width = 100, .height = 50}.Get(id);
  }
  bool StretchBitmap(const CKW_DIBSource&, uint32_t, const Placement&, const CKW_Rect* clip,
                     uint32_t, const ColorOptions&, KW_BlendType) override {
    // Relies on the target always passing a clip; a null one would crash here.
    clips_.push_back(*clip);
    // The refusal marks the call: true from the target then means that the driver was not asked.
    return false;
  }

  // Gives no bounds of its own, so the clips expected below end at the device's 100 by 50.
  bool GetClipBounds(CKW_Rect&) const override { return false; }
  void PushState() override {}
  void PopState(bool) override {}
  bool ClipToFilledPath(const CKW_PathPointList&, const CKW_AffineMatrix*, int32_t) override {
    return false;
  }
  bool RenderPath(const CKW_PathPointList&, const CKW_AffineMatrix*, const CKW_StrokeState*,
                  uint32_t, uint32_t, int32_t, const ColorOptions&, KW_BlendType) override {
    return false;
  }
  bool BlitBitmap(const CKW_DIBSource&, uint32_t, const CKW_Rect&, int32_t, int32_t, KW_BlendType,
                  const ColorOptions&) override {
    return false;
  }
  bool StartTransformedBitmap(const CKW_DIBSource&, int32_t, uint32_t, const CKW_AffineMatrix&,
                              uint32_t, void*&, const ColorOptions&, KW_BlendType) override {
    return false;
  }

 private:
  std::vector<CKW_Rect>& clips_;
};

TEST(RenderTarget, PassesOnOnlyWhatCanBeSeen) {
  const auto bitmap = RandomBitmap({KW_BitmapFormatCode::kRgb24}, 2, 2);
  CKW_RenderTarget target;
  target.AttachDriver(nullptr);
  EXPECT_FALSE(target.StretchBitmap(*bitmap, 0, 0, 10, 10));

  std::vector<CKW_Rect> clips;
  target.AttachDriver(std::make_unique<RefusingDriver>(clips));
  // Starts at column 100, just past the last one, 99. Nothing can be seen, so this succeeds
  // without reaching the driver.
  EXPECT_TRUE(target.StretchBitmap(*bitmap, 100, 0, 10, 10));
  // Negative sizes extend left and up, covering -10 to 20 across and 30 to 60 down. Cut to the
  // device, that is {0, 30, 20, 50}.
  EXPECT_FALSE(target.StretchBitmap(*bitmap, 20, 60, -30, -30));
  // Adding 90 to this width would overflow an int, yet the clip must still end at the device's
  // edge.
  EXPECT_FALSE(target.StretchBitmap(*bitmap, 90, 40, INT32_MAX, INT32_MAX));
  EXPECT_EQ(clips, (std::vector<CKW_Rect>{{0, 30, 20, 50}, {90, 40, 100, 50}}));
}

// Expects that no module exists at the start, so tests run earlier in the process must have
// destroyed theirs.
TEST(GraphicsModule, ExistsFromItsCreationToItsDestruction) {
  EXPECT_EQ(KW_GetGraphicsModule(), nullptr);
  KW_CreateGraphicsModule();
  const CKW_GraphicsModule* const first = KW_GetGraphicsModule();
  KW_CreateGraphicsModule();
  EXPECT_TRUE(first && KW_GetGraphicsModule() == first);
  // One call undoes both creations; they are not counted.
  KW_DestroyGraphicsModule();
  EXPECT_EQ(KW_GetGraphicsModule(), nullptr);
}

TEST(MonoTransform, GivesNothingForAMatrixWithoutUsableArea) {
  const auto mask = RandomBitmap({KW_BitmapFormatCode::kMask1}, 16, 16);
  // The first has determinant 30 * 20 - 10 * 60 = 0 and the second is all zero. The others are
  // finite but far too large, in scale and in offset.
  for (const CKW_AffineMatrix& matrix :
       {CKW_AffineMatrix{30, 10, 60, 20, 0, 0}, CKW_AffineMatrix{0, 0, 0, 0, 5, 5},
        CKW_AffineMatrix{1e30f, 1, 1, 1e30f, 0, 0}, CKW_AffineMatrix{9, 1, 1, 9, 1e30f, 0}}) {
    EXPECT_EQ(KW_TransformMonoBitmap(matrix, *mask), nullptr);
  }
}

}  // namespace
