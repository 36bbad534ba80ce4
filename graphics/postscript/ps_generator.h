#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/array.h"
#include "core/geometry.h"
#include "core/object.h"
#include "core/text_buffer.h"
#include "graphics/bitmap/dib_source.h"
#include "graphics/device/drawing_arguments.h"
#include "graphics/path/path_point_list.h"
#include "graphics/path/stroke_state.h"
#include "graphics/postscript/type3_fonts.h"

class IKW_PSOutput : public CKW_Object {
 public:
  virtual void WriteText(std::string_view text) = 0;
  virtual ~IKW_PSOutput() = default;
};

// Turns drawing calls into PostScript in device pixels, writing only what the printer does not know
// yet. An operation is written whole or not at all; false means that it was refused, because of
// translucency, or that memory ran out.
class CKW_PSGenerator {
 public:
  // `output` must outlive the generator. With `cmyk_output`, colour transforms must give CMYK.
  void Init(IKW_PSOutput& output, int32_t level, int32_t width, int32_t height, bool cmyk_output);

  // The two write a save and its restore, between which everything else stands. Drawing begins the
  // output by itself. Finishing it drops every saved state, and every clip but the page's.
  void BeginDocumentOutput();
  void FinishDocumentOutput();

  void PushGraphicsState();
  // Does nothing without a saved state.
  void PopGraphicsState(bool keep_saved);

  const CKW_Rect& clip_box() const { return clip_box_; }
  // Sets a clip that no finishing of the output drops. Call it before drawing.
  bool ClipPageToPath(const CKW_PathPointList& path);
  bool ClipToPathFill(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                      int32_t fill_mode);
  bool ClipToPathStroke(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                        const CKW_StrokeState& state);

  bool FillAndStrokePath(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                         const CKW_StrokeState* state, uint32_t fill_color, uint32_t stroke_color,
                         int32_t fill_mode, const ColorOptions& options);

  // Into the unit square under `matrix`, with the first row at y = 1.
  bool DrawImage(const CKW_DIBSource& bitmap, uint32_t color, const CKW_AffineMatrix& matrix,
                 uint32_t flags, const ColorOptions& options);
  bool BlitImage(const CKW_DIBSource& bitmap, uint32_t color, int32_t left, int32_t top,
                 const ColorOptions& options);
  bool StretchImage(const CKW_DIBSource& bitmap, uint32_t color, const Placement& place,
                    uint32_t flags, const ColorOptions& options);

  // `font` must neither move nor change until the output is finished. Without `caches`, those of
  // the graphics module are used.
  bool DrawGlyphs(std::span<const GlyphPosition> glyphs, const CKW_FontInstance& font,
                  CKW_FaceCacheMap* caches, const CKW_AffineMatrix* matrix, float font_size,
                  uint32_t color, const ColorOptions& options);

 private:
  void WritePathForStroking(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                            const CKW_StrokeState& state);
  void WriteStrokeState(const CKW_StrokeState& state);
  void WriteColorOperator(uint32_t color, const ColorOptions& options);
  bool WriteGlyphs(std::span<const GlyphPosition> glyphs, const CKW_FontInstance& font,
                   CKW_GlyphOutlineCache& outlines, const CKW_AffineMatrix& matrix,
                   float font_size);
  void NarrowClipBox(CKW_RectF bounds, const CKW_AffineMatrix* matrix);
  void ForgetGraphicsState();

  // Sends the text of the current operation, or drops it if it is incomplete.
  bool Commit(bool complete = true);

  IKW_PSOutput* output_ = nullptr;
  int32_t level_ = 0;
  bool cmyk_output_ = false;
  bool procset_written_ = false;
  CKW_ByteTextBuffer text_;

  CKW_Rect page_;
  CKW_ByteTextBuffer page_clip_;  // Follows the procedure set each time.
  CKW_Rect clip_box_;
  int32_t saved_states_ = 0;
  CKW_Array<CKW_Rect> saved_clip_boxes_;  // Lacks the innermost ones if memory ran out.

  // What is known to be in force on the printer.
  std::optional<CKW_StrokeState> stroke_state_;
  std::optional<uint32_t> color_;
  Type3Fonts fonts_;
};
