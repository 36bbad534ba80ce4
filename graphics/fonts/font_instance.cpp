/*
 * Turns one glyph of a FreeType face into a path. GetGlyphPath() works under the engine lock,
 * because it changes the size, design and transform of a shared face. A substitute font imitates
 * the wanted one: a font with axes is set to the wanted weight and advance, another is thickened
 * after loading, and both are slanted by a matrix during loading. The outline lives in the face's
 * glyph slot, so it is converted before the lock is released.
 */
#include "graphics/fonts/font_instance.h"

#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <iterator>
#include <optional>

#include "graphics/fonts/font_names.h"
#include "graphics/fonts/outline_builder.h"
#include "graphics/graphics_module.h"

namespace {

constexpr FT_Fixed kFixedOne = 0x10000;

// A hundred times the tangent of each whole degree. The last entry serves all steeper angles.
constexpr uint8_t KW_SkewTable[] = {0,  2,  3,  5,  7,  9,  11, 12, 14, 16, 18, 19, 21, 23, 25, 27,
                                    29, 31, 32, 34, 36, 38, 40, 42, 45, 47, 49, 51, 53, 55, 58};

// One entry for every ten units of weight above the normal one.
constexpr int kEmboldenStep = 10;
constexpr int kEmboldenEntries = 100;
constexpr struct {
  uint8_t general[kEmboldenEntries];
  uint8_t shift_jis[kEmboldenEntries];
} KW_EmboldenTable = {
    {0,  3,  6,  7,  8,  9,  11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
     26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 35, 36, 36, 37, 37, 37, 38, 38, 38, 39,
     39, 39, 40, 40, 40, 41, 41, 41, 42, 42, 42, 42, 43, 43, 43, 44, 44, 44, 44, 45,
     45, 45, 45, 46, 46, 46, 46, 47, 47, 47, 47, 48, 48, 48, 48, 48, 49, 49, 49, 49,
     50, 50, 50, 50, 50, 51, 51, 51, 51, 51, 52, 52, 52, 52, 52, 53, 53, 53, 53, 53},
    {0,  0,  1,  2,  3,  4,  5,  7,  8,  10, 11, 13, 14, 16, 17, 19, 21, 22, 24, 26,
     28, 30, 32, 33, 35, 37, 39, 41, 43, 45, 48, 48, 48, 48, 49, 49, 49, 50, 50, 50,
     50, 51, 51, 51, 51, 52, 52, 52, 52, 52, 53, 53, 53, 53, 53, 54, 54, 54, 54, 54,
     55, 55, 55, 55, 55, 56, 56, 56, 56, 56, 56, 57, 57, 57, 57, 57, 57, 57, 58, 58,
     58, 58, 58, 58, 58, 59, 59, 59, 59, 59, 59, 59, 60, 60, 60, 60, 60, 60, 60, 60}};

// Angles from 0 to -30 serve as index without their sign; a positive angle gives no slant. For -12
// the table has 21, so the skew is 13762, or 0.21 in 16.16. Vertical text is sheared along y
// instead of x.
FT_Matrix SlantMatrix(int italic_angle, bool vertical) {
  constexpr int kSteepest = std::ssize(KW_SkewTable) - 1;
  const FT_Fixed skew = KW_SkewTable[-std::clamp(italic_angle, -kSteepest, 0)] * kFixedOne / 100;
  return {.xx = kFixedOne, .xy = vertical ? 0 : skew, .yx = vertical ? -skew : 0, .yy = kFixedOne};
}

// The weight must not be below the normal one, or the index could be negative; GetGlyphPath() sees
// to that. At 300 above normal the index is 30: the general table gives 35 * 2 = 70, the other 48
// * 2 * 65536 / 36655 = 171.
FT_Pos EmboldenStrength(const CKW_SubstituteFont& substitute) {
  constexpr FT_Pos kShiftJisDivisor = 36655;
  const int index =
      std::min((substitute.weight - kNormalWeight) / kEmboldenStep, kEmboldenEntries - 1);
  if (substitute.charset != Charset::kShiftJis) return KW_EmboldenTable.general[index] * 2;
  return KW_EmboldenTable.shift_jis[index] * 2 * kFixedOne / kShiftJisDivisor;
}

struct DesignAxes {
  FT_Var_Axis weight;
  FT_Var_Axis width;
};

std::optional<DesignAxes> ReadDesignAxes(FT_Face face) {
  FT_MM_Var* masters = nullptr;
  if (FT_Get_MM_Var(face, &masters) != FT_Err_Ok) return std::nullopt;
  std::optional<DesignAxes> axes;
  // The axes are copied out before FT_Done_MM_Var frees them. The first is taken for weight and
  // the second for width.
  if (masters->num_axis >= 2) axes = {masters->axis[0], masters->axis[1]};
  FT_Done_MM_Var(face->glyph->library, masters);
  return axes;
}

// `value` is a 16.16 number that may lie beyond the ends of the axis.
FT_Fixed WithinAxis(const FT_Var_Axis& axis, int64_t value) {
  // Clamping in 64 bits comes before the cast, which could otherwise lose high bits.
  return static_cast<FT_Fixed>(std::clamp<int64_t>(value, axis.minimum, axis.maximum));
}

void SetDesign(FT_Face face, FT_Fixed weight, FT_Fixed width) {
  FT_Fixed coordinates[] = {weight, width};
  FT_Set_Var_Design_Coordinates(face, std::size(coordinates), coordinates);
}

// In thousandths of an em; 0 if the glyph cannot be loaded.
int64_t AdvanceAt(FT_Face face, int glyph_index, FT_Fixed weight, FT_Fixed width) {
  // Leaves the face at this design, so the caller has to set the final one afterwards.
  SetDesign(face, weight, width);
  constexpr FT_Int32 kFlags = FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
  if (FT_Load_Glyph(face, glyph_index, kFlags) != FT_Err_Ok || face->units_per_EM == 0) return 0;
  return int64_t{face->glyph->metrics.horiAdvance} * 1000 / face->units_per_EM;
}

void AdjustMultipleMaster(FT_Face face, int glyph_index, int wanted_width, int wanted_weight) {
  const std::optional<DesignAxes> axes = ReadDesignAxes(face);
  if (!axes) return;
  const FT_Fixed weight = wanted_weight == 0
                              ? axes->weight.def
                              : WithinAxis(axes->weight, int64_t{wanted_weight} * kFixedOne);
  FT_Fixed width = axes->width.def;
  if (wanted_width != 0) {
    // The advance is measured at both ends of the width axis and the wanted one is placed between
    // them in proportion: 500 lies halfway between 400 and 600 and gets the middle of the axis.
    const int64_t narrowest = AdvanceAt(face, glyph_index, weight, axes->width.minimum);
    const int64_t widest = AdvanceAt(face, glyph_index, weight, axes->width.maximum);
    const int64_t range = int64_t{axes->width.maximum} - axes->width.minimum;
    // Equal advances would mean a division by zero, so the default width stays.
    if (narrowest != widest) {
      width = WithinAxis(axes->width, axes->width.minimum + range * (wanted_width - narrowest) /
                                                                (widest - narrowest));
    }
  }
  SetDesign(face, weight, width);
}

// Faces are shared, so the transform that the face had is put back.
bool LoadOutline(FT_Face face, int glyph_index, FT_Matrix matrix) {
  FT_Matrix saved_matrix;
  FT_Vector saved_offset;
  FT_Get_Transform(face, &saved_matrix, &saved_offset);
  FT_Set_Transform(face, &matrix, nullptr);
  const FT_Error error = FT_Load_Glyph(face, glyph_index, FT_LOAD_NO_BITMAP);
  // Restored before the error is looked at, so a failed load puts it back as well. The loaded
  // outline keeps the slant.
  FT_Set_Transform(face, &saved_matrix, &saved_offset);
  return error == FT_Err_Ok && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

}  // namespace

std::unique_ptr<CKW_PathPointList> CKW_FontInstance::GetGlyphPath(int32_t glyph_index,
                                                                  int32_t wanted_width) const {
  if (!face) return nullptr;
  const CKW_ScopedLock engine(KW_GetGraphicsModule()->engine_lock());
  FT_Set_Pixel_Sizes(face, 0, kFacePixelsPerEm);
  const bool has_axes = HasAxes();
  // Reading `substitute` here relies on HasAxes() being false without one.
  if (has_axes) AdjustMultipleMaster(face, glyph_index, wanted_width, substitute->weight);
  const int italic_angle = substitute ? substitute->italic_angle : 0;
  if (!LoadOutline(face, glyph_index, SlantMatrix(italic_angle, vertical))) return nullptr;
  // With axes the weight is already in the design, and thickening would apply it twice.
  if (substitute && !has_axes && substitute->weight > kNormalWeight) {
    FT_Outline_Embolden(&face->glyph->outline, EmboldenStrength(*substitute));
  }
  return PathFromOutline(face->glyph->outline);
}
