/*
 * Decodes a region made of small patterns placed on a grid. The cells are paid for first, then a
 * grey image with one value per cell is decoded, and each value picks the pattern drawn at its
 * cell. When the patterns of a grid row lie side by side, the row is assembled in a strip and
 * drawn at once. With arithmetic coding, cells that miss the region can be masked out of the grey
 * image.
 */
#include "codec/jbig2/halftone_region.h"

#include <algorithm>

#include "codec/jbig2/grey_scale.h"
#include "codec/jbig2/int_decoder.h"
#include "core/checked_math.h"

namespace codec::jbig2 {
namespace {

using Region = KW_Jbig2HalftoneDecoder;

// The price of placing one cell on its own, before it is drawn.
constexpr uint64_t kCellWork = 16;

// Whether the patterns of a grid row abut, and are narrow enough to be joined a word at a time.
bool IsTiled(const Region& region) {
  const int32_t width = region.patterns[0].width();
  // Steps are in 1/256 pixel, so patterns 8 wide abut at a step of 2048. The strip's width is
  // worked out in 64 bits, as it may exceed what an image can have.
  return region.grid.step_y == 0 && region.grid.step_x == width * 256 && width <= kWordPixels &&
         int64_t{region.grid.columns} * width <= KW_Jbig2Image::kMaxPosition;
}

bool PayForCells(const Region& region) {
  const std::optional<uint32_t> cells =
      CheckedProduct<uint32_t>(region.grid.columns, region.grid.rows);
  if (!cells) {
    region.environment.Fail("halftone region segment : grid has too many cells.");
    return false;
  }
  const KW_Jbig2Image& pattern = region.patterns[0];
  // For 8 by 8 patterns a tiled cell costs 1 + 8 = 9 units, and one drawn on its own 16 + 64 = 80.
  const uint64_t work =
      IsTiled(region) ? 1 + pattern.height()
                      : kCellWork + Environment::DrawingWork(pattern.width(), pattern.height());
  return region.environment.Spend(*cells * work);
}

std::optional<KW_Jbig2Image> MarkCellsOutside(const Region& region) {
  const HalftoneGrid& grid = region.grid;
  std::optional<KW_Jbig2Image> mask = region.environment.NewImage(grid.columns, grid.rows, false);
  if (!mask || mask->empty()) return mask;
  const KW_Jbig2Image& pattern = region.patterns[0];
  for (int32_t row = 0; row < grid.rows; ++row) {
    for (int32_t column = 0; column < grid.columns; ++column) {
      const int64_t x = grid.X(column, row);
      const int64_t y = grid.Y(column, row);
      // A cell counts as outside only if no pixel of it shows: a pattern 8 wide is outside at x =
      // -8, but at -7 its last column is visible.
      if (x + pattern.width() <= 0 || x >= region.width || y + pattern.height() <= 0 ||
          y >= region.height) {
        mask->SetPixel(column, row, true);
      }
    }
  }
  return mask;
}

KW_Jbig2GreyScaleDecoder GreyScaleOf(const Region& region, const KW_Jbig2Image* skip = nullptr) {
  // Even a single pattern takes one bit plane.
  const uint32_t bits = std::max(1u, CodeLength(static_cast<uint32_t>(region.patterns.size())));
  return {region.environment,     region.grid.columns,
          region.grid.rows,       bits,
          region.template_number, skip};
}

// Fills `strip` with the chosen patterns, side by side.
void JoinPatterns(std::span<const KW_Jbig2Image> patterns, std::span<const uint16_t> choices,
                  KW_Jbig2Image& strip) {
  const int32_t width = patterns[0].width();
  for (int32_t y = 0; y < strip.height(); ++y) {
    uint8_t* out = strip.Row(y);
    uint64_t pixels = 0;
    int32_t pending = 0;
    for (const uint16_t choice : choices) {
      const uint32_t word = LoadBigEndian<uint32_t>(patterns[choice].Row(y));
      // Fewer than 32 pixels are pending here and a pattern adds at most 32, so 64 bits suffice.
      // With patterns 12 wide, the third makes 36 pending: the oldest 32 are written and 4 stay.
      pixels = pixels << width | word >> (kWordPixels - width);
      pending += width;
      if (pending >= kWordPixels) {
        pending -= kWordPixels;
        StoreBigEndian(out, static_cast<uint32_t>(pixels >> pending));
        out += sizeof(uint32_t);
      }
    }
    if (pending > 0) StoreWord(out, 0, static_cast<uint32_t>(pixels), pending);
  }
}

std::optional<KW_Jbig2Image> Render(const Region& region, const std::optional<GreyImage>& grey) {
  if (!grey) return std::nullopt;
  Environment& environment = region.environment;
  const HalftoneGrid& grid = region.grid;
  auto image = environment.NewImage(region.width, region.height, region.default_pixel);
  // Without cells the region is just its background.
  if (!image || grid.columns == 0 || grid.rows == 0) return image;

  const KW_Jbig2Image& first = region.patterns[0];
  const bool tiled = IsTiled(region);
  auto strip =
      environment.NewImage(tiled ? grid.columns * first.width() : 0, first.height(), false);
  Vector<uint16_t> values(environment.module());
  // ReadRow writes eight values at a time, so the buffer is rounded up, while `choices` covers
  // just the real columns.
  if (!strip || !values.Extend(RoundUpSize(grid.columns, 8))) return std::nullopt;
  const std::span<uint16_t> choices = std::span(values).first(grid.columns);
  const auto last_choice = static_cast<uint16_t>(region.patterns.size() - 1);

  for (int32_t row = 0; row < grid.rows; ++row) {
    grey->ReadRow(row, values);
    // The bit planes can hold values beyond the last pattern: with 5 patterns, 7 becomes 4. This
    // keeps the index in range.
    for (uint16_t& choice : choices) choice = std::min(choice, last_choice);
    if (tiled) {
      JoinPatterns(region.patterns, choices, *strip);
      // One position serves the whole row, because with step_y at 0 the height does not depend on
      // the column.
      strip->CombineInto(*image, grid.X(0, row), grid.Y(0, row), region.op);
      continue;
    }
    for (int32_t column = 0; column < grid.columns; ++column) {
      region.patterns[choices[column]].CombineInto(*image, grid.X(column, row), grid.Y(column, row),
                                                   region.op);
    }
  }
  return image;
}

}  // namespace

std::optional<KW_Jbig2Image> KW_Jbig2HalftoneDecoder::DecodeWithArithmetic(
    KW_Jbig2ArithDecoder& decoder, ContextSpan contexts) const {
  if (!PayForCells(*this)) return std::nullopt;
  // Declared out here because the grey-scale decoder keeps a pointer to it while it runs.
  std::optional<KW_Jbig2Image> skip;
  if (skip_outside && !(skip = MarkCellsOutside(*this))) return std::nullopt;
  return Render(
      *this, GreyScaleOf(*this, skip ? &*skip : nullptr).DecodeWithArithmetic(decoder, contexts));
}

std::optional<KW_Jbig2Image> KW_Jbig2HalftoneDecoder::DecodeWithMmr(
    KW_Jbig2BitStream& stream) const {
  if (!PayForCells(*this)) return std::nullopt;
  return Render(*this, GreyScaleOf(*this).DecodeWithMmr(stream));
}

}  // namespace codec::jbig2
