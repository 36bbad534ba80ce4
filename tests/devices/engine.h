// A running graphics engine, and short ways to give it paths and fonts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "codec/module_manager.h"
#include "graphics/fonts/font_instance.h"
#include "graphics/fonts/font_manager.h"
#include "graphics/graphics_module.h"
#include "graphics/path/path_point_list.h"
#include "tests/support/places.h"

inline constexpr uint32_t kPureRed = 0xFFFF0000;
inline constexpr uint32_t kPureGreen = 0xFF00FF00;
inline constexpr uint32_t kPureBlue = 0xFF0000FF;

// These index the built-in fonts that GetBuiltinFont hands out, of which 15 is the last.
inline constexpr int kCourierFont = 0;
inline constexpr int kHelveticaFont = 4;
inline constexpr int kTimesFont = 8;
inline constexpr int kSerifMasterFont = 14;
inline constexpr int kSansMasterFont = 15;

class EngineTest : public testing::Test {
 protected:
  // The codecs already exist when this body runs, as members are initialised before it. On the way
  // out the destructor body comes first, so the graphics module is gone before the codecs it
  // points to.
  EngineTest() {
    KW_CreateGraphicsModule();
    KW_GetGraphicsModule()->codec_modules = codecs_.get();
  }
  ~EngineTest() override { KW_DestroyGraphicsModule(); }

  // The font is dereferenced unchecked, so the index must be from 0 to 15.
  static FT_Face BuiltinFace(int index) {
    return KW_GetGraphicsModule()->font_manager()->LoadMemoryFace(
        *CKW_FontManager::GetBuiltinFont(index), 0);
  }

  // A colour transform that is easy to recognise: it exchanges red and blue.
  KW_IccTransform* RedBlueSwap() {
    KW_IccProfileSpec swapped = kSrgb;
    swapped.format = kIccSwapChannels;
    // Source and target are the same profile, so the exchange of channels is the only change to a
    // colour.
    return codecs_->icc_module()->CreateColorTransform(kSrgb, swapped, nullptr, 0, 0, 0, 0);
  }

  static constexpr KW_IccProfileSpec kSrgb{.family = KW_IccColorSpace::kRgb,
                                           .kind = KW_IccProfileSpec::Kind::kBuiltIn};

  std::unique_ptr<CCodec_ModuleManager> codecs_ = CCodec_ModuleManager::Create();
};

struct Path : CKW_PathPointList {
  Path(std::initializer_list<KW_PathPoint> points) {
    for (const KW_PathPoint& point : points) AddPoint(point);
  }
  Path(float x1, float y1, float x2, float y2) { AddRectangle(x1, y1, x2, y2); }
};

constexpr KW_PathPoint Move(float x, float y) { return {x, y, kPathMoveTo}; }
constexpr KW_PathPoint Line(float x, float y) { return {x, y, kPathLineTo}; }
constexpr KW_PathPoint Curve(float x, float y) { return {x, y, kPathBezierTo}; }
// Keeps the point's kind and adds the closing flag, so Closed(Line(9, 9)) is still a line.
constexpr KW_PathPoint Closed(KW_PathPoint p) { return {p.x, p.y, p.flags | kPathClose}; }

// One of the files that make_test_fonts.py writes.
inline std::filesystem::path TestFont(const char* name) {
  return test::BinFolder().parent_path() / "generated/test_fonts" / name;
}

// The bytes are borrowed: the string must outlive the span and stay unchanged.
inline std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// GoogleTest finds this by its name and uses it to show rectangles in failure messages.
inline void PrintTo(const CKW_Rect& rect, std::ostream* out) {
  *out << rect.left << ',' << rect.top << " to " << rect.right << ',' << rect.bottom;
}
