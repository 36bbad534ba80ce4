/*
 * Writes clips, paths, images and glyphs as PostScript. A drawing call first makes sure that the
 * output has begun, then collects its operators in text_, and Commit sends them in one piece or
 * drops them. Init must come first, since it sets the output that the rest writes to.
 * stroke_state_, color_ and fonts_ mirror what the printer already has, so that it need not be
 * repeated; whenever the printer loses that state, or text is dropped, the records have to be
 * forgotten too. clip_box_ follows the clip as a plain rectangle.
 */
#include "graphics/postscript/ps_generator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/convert/color_converter.h"
#include "graphics/graphics_module.h"
#include "graphics/postscript/ps_image.h"
#include "graphics/postscript/ps_syntax.h"

namespace {

// Defines the short operator names that the rest of the output uses. The "save" at its head is
// matched by the "restore" in FinishDocumentOutput.
constexpr char kProcedureSet[] =
    "\nsave\n/im/initmatrix load def\n"
    "/n/newpath load def/m/moveto load def/l/lineto load def/c/curveto load def"
    "/h/closepath load def\n"
    "/f/fill load def/F/eofill load def/s/stroke load def/W/clip load def/W*/eoclip load def\n"
    "/rg/setrgbcolor load def/k/setcmykcolor load def\n"
    "/J/setlinecap load def/j/setlinejoin load def/w/setlinewidth load def"
    "/M/setmiterlimit load def/d/setdash load def\n"
    "/q/gsave load def/Q/grestore load def/iM/imagemask load def\n"
    "/Tj/show load def/Ff/findfont load def/Fs/scalefont load def/Sf/setfont load def\n"
    "/cm/concat load def/Cm/currentmatrix load def/mx/matrix load def/sm/setmatrix load def\n";

ColorSpace SpaceOf(bool cmyk) { return cmyk ? ColorSpace::kCmyk : ColorSpace::kRgb; }

CCodec_ModuleManager* CurrentCodecs() {
  return KW_GetGraphicsModule() ? KW_GetGraphicsModule()->codec_modules : nullptr;
}

// A printer gives up the whole job at an operand that it cannot use, so none may reach it.

bool IsWrittenAsZero(float value) {
  constexpr float kLastDecimal = 0.000001f;
  return std::isnan(value) || std::abs(value) < kLastDecimal;
}

// With a = 0.0000005, d = 1 and b = c = 0 the matrix can be inverted in memory, but a counts as
// zero here, which makes it singular.
bool IsSingularAsWritten(CKW_AffineMatrix matrix) {
  for (float* const entry : {&matrix.a, &matrix.b, &matrix.c, &matrix.d}) {
    if (IsWrittenAsZero(*entry)) *entry = 0;
  }
  return IsSingular(matrix);
}

// An empty pattern fails as well, because all_of holds for an empty range; {0, 0} fails and {3, 0}
// passes.
bool IsUsableDashPattern(std::span<const float> dashes) {
  return std::ranges::none_of(dashes, [](float length) { return length < 0; }) &&
         !std::ranges::all_of(dashes, IsWrittenAsZero);
}

void WritePathOperators(CKW_ByteTextBuffer& text, const CKW_PathPointList& path,
                        const CKW_AffineMatrix* matrix) {
  // A path that starts with a line or curve has no current point on the printer, which is an error
  // there, so a move to its first point is put in front.
  if (path.count() != 0 && path.points().front().type() != kPathMoveTo) {
    WriteCoordinates(text, path.points().first(1), matrix);
    text << " m ";
  }
  path.ForEachSegment([&](PathSegment segment) {
    const int32_t type = segment.front().type();
    WriteCoordinates(text, segment, matrix);
    text << SegmentOperator(segment);
    if (type != kPathMoveTo && segment.back().closes()) text << " h";
    text << (type == kPathBezierTo ? '\n' : ' ');
  });
}

}  // namespace

void CKW_PSGenerator::Init(IKW_PSOutput& output, int32_t level, int32_t width, int32_t height,
                           bool cmyk_output) {
  output_ = &output;
  level_ = level;
  cmyk_output_ = cmyk_output;
  clip_box_ = page_ = {0, 0, width, height};
}

void CKW_PSGenerator::BeginDocumentOutput() {
  // Drawing calls come through here each time, but only the first since the start or the last
  // finish writes anything.
  if (std::exchange(procset_written_, true)) return;
  output_->WriteText(kProcedureSet);
  // The "restore" that ended the previous output took the page's clip with it, so it is written
  // again.
  if (page_clip_.GetSize() != 0) output_->WriteText(page_clip_.GetByteString());
}

void CKW_PSGenerator::FinishDocumentOutput() {
  if (!std::exchange(procset_written_, false)) return;
  output_->WriteText("\nrestore\n");
  // "restore" undoes the definitions, the fonts, the clips and any "q" still open, so all that was
  // recorded about them goes as well.
  ForgetGraphicsState();
  fonts_.Forget();
  saved_states_ = 0;
  saved_clip_boxes_.RemoveAll();
  clip_box_ = page_;
}

void CKW_PSGenerator::PushGraphicsState() {
  BeginDocumentOutput();
  output_->WriteText("q\n");
  // Once a box could not be stored, the array is shorter than the count and no deeper box is
  // added. A box thus keeps the index of its own state, which PopGraphicsState relies on.
  if (saved_clip_boxes_.GetSize() == saved_states_) saved_clip_boxes_.Add(clip_box_);
  ++saved_states_;
}

void CKW_PSGenerator::PopGraphicsState(bool keep_saved) {
  if (saved_states_ == 0) return;
  // "Q" alone would use up the saved state, so another "q" saves it again at once.
  output_->WriteText(keep_saved ? "Q\nq\n" : "Q\n");
  // What was in force at the matching "q" is not recorded, so the next operation has to write its
  // state in full.
  ForgetGraphicsState();
  const CKW_Rect* const saved_box = saved_clip_boxes_.GetDataPtr(saved_states_ - 1);
  // Without a stored box the page is taken, which may be larger than the true clip.
  clip_box_ = saved_box ? *saved_box : page_;
  if (keep_saved) return;
  --saved_states_;
  // The count is already lowered and so is the index of the innermost box: with three states, box
  // 2 is read above and removed here.
  if (saved_box) saved_clip_boxes_.RemoveAt(saved_states_);
}

void CKW_PSGenerator::ForgetGraphicsState() {
  stroke_state_.reset();
  color_.reset();
}

bool CKW_PSGenerator::Commit(bool complete) {
  complete = complete && !text_.HasFailed();
  if (complete) {
    output_->WriteText(text_.GetByteString());
  } else {
    // The records may already name a colour or pen whose operators are being dropped. Kept, they
    // would make later operations leave out what the printer never received.
    ForgetGraphicsState();
  }
  text_.Clear();
  return complete;
}

// The printer applies the matrix, so that it shapes the pen too. The matrix that was in force is
// left on the operand stack for "sm".
void CKW_PSGenerator::WritePathForStroking(const CKW_PathPointList& path,
                                           const CKW_AffineMatrix* matrix,
                                           const CKW_StrokeState& state) {
  WriteStrokeState(state);
  if (matrix) {
    text_ << "mx Cm ";
    WriteConcat(text_, *matrix);
    text_ << ' ';
  }
  // The points go out untransformed, since the printer's own matrix now does that work.
  WritePathOperators(text_, path, nullptr);
}

void CKW_PSGenerator::WriteStrokeState(const CKW_StrokeState& state) {
  const auto changed = [&](auto member) {
    return !stroke_state_ || (*stroke_state_).*member != state.*member;
  };
  if (changed(&CKW_StrokeState::line_cap)) text_ << static_cast<int>(state.line_cap) << " J\n";
  // One "d" sets both the array and the phase, so a change to either writes both.
  if (changed(&CKW_StrokeState::dashes) || changed(&CKW_StrokeState::dash_phase)) {
    text_ << '[';
    // Without a usable pattern the brackets stay empty, which means a solid line.
    if (IsUsableDashPattern(state.dashes)) {
      for (const float length : state.dashes) text_ << length << ' ';
    }
    text_ << ']' << state.dash_phase << " d\n";
  }
  if (changed(&CKW_StrokeState::line_join)) text_ << static_cast<int>(state.line_join) << " j\n";
  if (changed(&CKW_StrokeState::line_width)) text_ << state.line_width << " w\n";
  if (changed(&CKW_StrokeState::miter_limit)) {
    // PostScript accepts no miter limit below 1.
    text_ << std::max(1.0f, state.miter_limit) << " M\n";
  }
  if (!stroke_state_) stroke_state_.emplace();
  // If the copy fails, the record is dropped, and the next stroke writes all its settings again.
  if (!stroke_state_->CopyFrom(state)) stroke_state_.reset();
}

void CKW_PSGenerator::WriteColorOperator(uint32_t color, const ColorOptions& options) {
  bool cmyk = options.IsCmyk();
  if (options.transform && CurrentIccModule()) {
    const PixelBytes converted =
        ColorConverter(options.transform).ConvertColor(color, SpaceOf(cmyk), SpaceOf(cmyk_output_));
    // The conversion gives the output's kind of colour, whatever kind came in.
    cmyk = cmyk_output_;
    color = FromPixelBytes(converted, cmyk);
  }
  // color_ holds only colours of the output's kind, because the same number means another colour
  // in the other kind. A colour of the other kind is written each time and clears the record.
  const bool is_usual_kind = cmyk == cmyk_output_;
  if (is_usual_kind && color_ == color) return;
  color_ = is_usual_kind ? std::optional(color) : std::nullopt;
  // CMYK takes four bytes from the top one down, RGB the lower three: 0x00FF8000 as RGB gives 1,
  // about 0.502 and 0.
  for (int shift = cmyk ? 24 : 16; shift >= 0; shift -= 8) {
    text_ << ((color >> shift) & 0xFF) / 255.0 << ' ';
  }
  text_ << (cmyk ? "k\n" : "rg\n");
}

void CKW_PSGenerator::NarrowClipBox(CKW_RectF bounds, const CKW_AffineMatrix* matrix) {
  if (matrix) bounds.Transform(*matrix);
  // Only the bounds of the path count here, so the box may be larger than the clip that the
  // printer applies.
  clip_box_.Intersect(bounds.GetOuterRect());
}

bool CKW_PSGenerator::ClipPageToPath(const CKW_PathPointList& path) {
  if (!ClipToPathFill(path, nullptr, kFillWinding)) return false;
  // Finishing the output goes back to page_, so it has to match the clip that is written again
  // with the procedure set.
  page_ = clip_box_;
  WritePathOperators(page_clip_, path, nullptr);
  page_clip_ << "W n\n";
  if (!page_clip_.HasFailed()) return true;
  page_clip_.Clear();
  return false;
}

bool CKW_PSGenerator::ClipToPathFill(const CKW_PathPointList& path, const CKW_AffineMatrix* matrix,
                                     int32_t fill_mode) {
  BeginDocumentOutput();
  WritePathOperators(text_, path, matrix);
  // "W" leaves the path in place, and "n" then clears it so that it does not join the next one.
  text_ << (FillRule(fill_mode) == kFillWinding ? "W n\n" : "W* n\n");
  // The box is narrowed only once the operators are sent, so a failure leaves it matching the
  // printer.
  if (!Commit()) return false;
  NarrowClipBox(path.GetBounds(), matrix);
  return true;
}

bool CKW_PSGenerator::ClipToPathStroke(const CKW_PathPointList& path,
                                       const CKW_AffineMatrix* matrix,
                                       const CKW_StrokeState& state) {
  BeginDocumentOutput();
  WritePathForStroking(path, matrix, state);
  // "strokepath" turns the path into the outline of its stroke, which then becomes the clip. "sm"
  // puts back the matrix that WritePathForStroking left on the stack.
  text_ << (matrix ? "strokepath W n sm\n" : "strokepath W n\n");
  if (!Commit()) return false;
  NarrowClipBox(path.GetStrokeBounds(state.line_width, state.miter_limit), matrix);
  return true;
}

bool CKW_PSGenerator::FillAndStrokePath(const CKW_PathPointList& path,
                                        const CKW_AffineMatrix* matrix,
                                        const CKW_StrokeState* state, uint32_t fill_color,
                                        uint32_t stroke_color, int32_t fill_mode,
                                        const ColorOptions& options) {
  BeginDocumentOutput();
  const uint8_t fill_alpha = options.FillAlpha(fill_color);
  // Without a stroke state the stroke counts as fully transparent, so `state` is not read further
  // down.
  const uint8_t stroke_alpha = state ? options.StrokeAlpha(stroke_color) : 0;
  if (IsTranslucent(fill_alpha) || IsTranslucent(stroke_alpha)) return false;
  if (fill_alpha == 0 && stroke_alpha == 0) return false;
  const int32_t rule = FillRule(fill_mode);
  const bool fills = fill_alpha != 0 && (rule == kFillAlternate || rule == kFillWinding);
  const bool strokes = stroke_alpha != 0;
  // A path that is not painted would become part of the next one.
  if ((!fills && !strokes) || path.count() == 0) return true;

  if (strokes) {
    // The fill shares this path, so with a stroke it too is placed by the printer's matrix.
    WritePathForStroking(path, matrix, *state);
  } else {
    WritePathOperators(text_, path, matrix);
  }
  if (fills) {
    WriteColorOperator(fill_color, options);
    // Painting uses up the path, so "q" and "Q" keep it for the stroke. The fill colour is set
    // before the "q" and outlasts the "Q", which keeps color_ true: red filled and blue stroked
    // gives "1 0 0 rg", "q f Q", "0 0 1 rg", "s".
    text_ << (strokes ? "q " : "") << (rule == kFillWinding ? 'f' : 'F') << (strokes ? " Q " : "");
  }
  if (strokes) {
    WriteColorOperator(stroke_color, options);
    text_ << (matrix ? "s sm" : "s");
  }
  text_ << '\n';
  return Commit();
}

bool CKW_PSGenerator::DrawImage(const CKW_DIBSource& bitmap, uint32_t color,
                                const CKW_AffineMatrix& matrix, uint32_t flags,
                                const ColorOptions& options) {
  BeginDocumentOutput();
  // An image squeezed to nothing counts as drawn, even if its bitmap could not be printed.
  if (IsSingularAsWritten(matrix)) return true;
  if (!IsPrintable(bitmap, color, options)) return false;
  // The matching "Q" takes back the matrix, so that it does not act on later operations.
  text_ << "q\n";
  if (bitmap.IsMask()) {
    WriteColorOperator(color, options);
    color_.reset();  // It lasts only until the "Q" below.
  }
  WriteConcat(text_, matrix);
  text_ << ' ';
  const bool written = WritePSImage(text_, bitmap,
                                    {.codecs = CurrentCodecs(),
                                     .level = level_,
                                     .allow_lossy = (flags & kImageAllowLossy) != 0,
                                     .transform = CurrentIccModule() ? options.transform : nullptr,
                                     .transform_gives_cmyk = cmyk_output_});
  text_ << "\nQ\n";
  // If the image could not be written, the "q" and the matrix ahead of it are dropped along with
  // it.
  return Commit(written);
}

bool CKW_PSGenerator::BlitImage(const CKW_DIBSource& bitmap, uint32_t color, int32_t left,
                                int32_t top, const ColorOptions& options) {
  // The image keeps its own size, one bitmap pixel to a device pixel, and with flags of 0 lossy
  // compression is not allowed.
  return StretchImage(bitmap, color, {left, top, bitmap.GetWidth(), bitmap.GetHeight()}, 0,
                      options);
}

bool CKW_PSGenerator::StretchImage(const CKW_DIBSource& bitmap, uint32_t color,
                                   const Placement& place, uint32_t flags,
                                   const ColorOptions& options) {
  const auto height = static_cast<float>(place.height);
  // The height is negative because the first row is at y = 1 while the top is the smaller y on the
  // page. With top 20 and height 50, y = 1 goes to -50 + 70 = 20 and y = 0 to 70.
  const CKW_AffineMatrix matrix{.a = static_cast<float>(place.width),
                                .d = -height,
                                .e = static_cast<float>(place.left),
                                .f = static_cast<float>(place.top) + height};
  return DrawImage(bitmap, color, matrix, flags, options);
}

bool CKW_PSGenerator::DrawGlyphs(std::span<const GlyphPosition> glyphs,
                                 const CKW_FontInstance& font, CKW_FaceCacheMap* caches,
                                 const CKW_AffineMatrix* matrix, float font_size, uint32_t color,
                                 const ColorOptions& options) {
  BeginDocumentOutput();
  if (options.FillAlpha(color) != kOpaque) return false;
  const CKW_AffineMatrix to_device = matrix ? *matrix : CKW_AffineMatrix{};
  // Glyphs that would shrink to nothing count as drawn.
  if (IsSingularAsWritten(to_device) || IsWrittenAsZero(font_size)) return true;
  if (!caches) {
    CKW_GraphicsModule* const module = KW_GetGraphicsModule();
    caches = module ? module->GetFaceCacheMap() : nullptr;
  }
  CKW_GlyphOutlineCache* const outlines = caches ? caches->FindOrCreate(font) : nullptr;
  if (!outlines) return false;

  // Written ahead of the "q" of the glyph run, so the colour stays in force afterwards, as color_
  // says.
  WriteColorOperator(color, options);
  if (Commit(WriteGlyphs(glyphs, font, *outlines, to_device, font_size))) return true;
  // Definitions of new glyphs may have been dropped with the text while fonts_ counts them as
  // sent, so they must be made anew.
  fonts_.Forget();
  return false;
}

bool CKW_PSGenerator::WriteGlyphs(std::span<const GlyphPosition> glyphs,
                                  const CKW_FontInstance& font, CKW_GlyphOutlineCache& outlines,
                                  const CKW_AffineMatrix& matrix, float font_size) {
  // The definitions of new glyphs collect in text_, ahead of the run that shows them.
  CKW_ByteTextBuffer run;
  run << 'q';
  WriteConcat(run, matrix);
  run << '\n';
  std::optional<int32_t> font_number;
  for (const GlyphPosition& glyph : glyphs) {
    const auto code = fonts_.LookupType3Glyph(outlines, font, glyph, text_);
    if (!code) return false;
    // A font is selected only where it differs from that of the glyph before: fonts 0, 0, 1 give
    // two selections. The first glyph always selects one, as the number starts out empty.
    if (std::exchange(font_number, code->font_number) != code->font_number) {
      run << "/X" << code->font_number << " Ff " << font_size << " Fs Sf ";
    }
    run << glyph.x << ' ' << glyph.y << " m<";
    // As a hexadecimal string, any character code can be shown without escaping.
    WriteHexByte(run, code->character);
    run << ">Tj\n";
  }
  // "Q" drops the matrix and the font, which is why the next run sets both again.
  text_ << run.GetByteString() << "Q\n";
  // This reports only the run's own failure; Commit checks text_, which holds the definitions.
  return !run.HasFailed();
}
