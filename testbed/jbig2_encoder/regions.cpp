/*
 * Turns pictures into the data of JBIG2 generic, refinement and halftone regions and of pattern
 * dictionaries. Flags and sizes go into a BitWriter first, followed by the pixels, either as
 * arithmetic-coded decisions from an MqEncoder or as fax rows from EncodeMmr. PutGeneric and
 * PutRefinement take the coder and its contexts from the caller, so several pictures can share one
 * adaptive state, as the bit planes of a halftone do. The region functions also return the picture
 * that their data stands for.
 */
#include "testbed/jbig2_encoder/regions.h"

#include <algorithm>

#include "codec/fax/fax_decoder.h"
#include "codec/fax/fax_encoder.h"

namespace jbig2_encoder {
namespace {

// The pixels of a generic context, from the least significant bit up.
std::vector<Point> ContextPixels(const GenericCoding& coding) {
  // Template 0 has four adaptive pixels and the others have one, so only case 0 may read past
  // a[0].
  const std::vector<Point> a = coding.AdaptivePixels();
  // clang-format off
  switch (coding.template_number) {
    case 0:
      return {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, a[0], {2, -1}, {1, -1}, {0, -1}, {-1, -1},
              {-2, -1}, a[1], a[2], {1, -2}, {0, -2}, {-1, -2}, a[3]};
    case 1:
      return {{-1, 0}, {-2, 0}, {-3, 0}, a[0], {2, -1}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1},
              {2, -2}, {1, -2}, {0, -2}, {-1, -2}};
    case 2:
      return {{-1, 0}, {-2, 0}, a[0], {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {1, -2}, {0, -2},
              {-1, -2}};
    default:
      return {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, a[0], {1, -1}, {0, -1}, {-1, -1}, {-2, -1},
              {-3, -1}};
  }
  // clang-format on
}

// Bit i of the result is the pixel at pixels[i], so the order of the list decides the context
// number: with only the first two pixels set it is 3. At the edges this asks Picture::Get for
// places outside the picture, such as x = -1.
uint32_t Gather(const Picture& picture, int x, int y, const std::vector<Point>& pixels) {
  uint32_t context = 0;
  for (size_t i = 0; i < pixels.size(); ++i) {
    context |= picture.Get(x + pixels[i].x, y + pixels[i].y) << i;
  }
  return context;
}

template <class Predicate>
bool HoldsForRow(const Picture& picture, Predicate holds) {
  for (int x = 0; x < picture.width; ++x) {
    if (!holds(x)) return false;
  }
  return true;
}

// The colour of the nine pixels around (x, y), if they have one.
Number UniformColour(const Picture& picture, int x, int y) {
  for (int i = 0; i < 9; ++i) {
    if (picture.Get(x - 1 + i % 3, y - 1 + i / 3) != picture.Get(x, y)) return std::nullopt;
  }
  return picture.Get(x, y);
}

}  // namespace

std::vector<Point> GenericCoding::AdaptivePixels() const {
  // `adaptive` overwrites the nominal places from the front, so a single given pixel in template 0
  // leaves the other three nominal. It may hold at most four, as the copy has no bound of its own.
  std::vector<Point> pixels = {{template_number < 2 ? 3 : 2, -1}, {-3, -1}, {2, -2}, {-2, -2}};
  std::ranges::copy(adaptive, pixels.begin());
  pixels.resize(template_number == 0 ? 4 : 1);
  return pixels;
}

std::vector<Point> RefinementCoding::AdaptivePixels() const {
  if (template_number != 0) return {};
  return {in_new, in_reference};
}

void PutAdaptivePixels(BitWriter& out, const std::vector<Point>& pixels) {
  for (const Point& pixel : pixels) out.Put(pixel.x, 8).Put(pixel.y, 8);
}

void PutGeneric(MqEncoder& out, Contexts& contexts, const Picture& picture,
                const GenericCoding& coding, const Picture& skip) {
  constexpr uint32_t kTypicalContexts[] = {0x9B25, 0x0795, 0x00E5, 0x0195};
  const std::vector<Point> pixels = ContextPixels(coding);
  bool was_typical = false;
  for (int y = 0; y < picture.height; ++y) {
    const bool typical = coding.typical && HoldsForRow(picture, [&](int x) {
                           return picture.Get(x, y) == picture.Get(x, y - 1);
                         });
    if (coding.typical) {
      // The bit tells whether the state changed, not whether the row repeats the one above: rows
      // that go no, yes, yes, no give 0, 1, 0, 1. Its context is also used by pixels whose
      // neighbours gather to the same number.
      out.Put(contexts[kTypicalContexts[coding.template_number]], typical != was_typical);
    }
    was_typical = typical;
    for (int x = 0; x < picture.width && !typical; ++x) {
      // A skipped pixel is not coded, but Gather still reads it for its neighbours, so it has to
      // be 0 in the picture, as the decoder takes it to be.
      if (!skip.Get(x, y)) out.Put(contexts[Gather(picture, x, y, pixels)], picture.Get(x, y));
    }
  }
}

void PutRefinement(MqEncoder& out, Contexts& contexts, const Picture& picture,
                   const Picture& reference, Point offset, const RefinementCoding& coding) {
  // clang-format off
  const std::vector<Point> old_pixels[] = {
      {{1, 1}, {0, 1}, {-1, 1}, {1, 0}, {0, 0}, {-1, 0}, {1, -1}, {0, -1}, coding.in_reference},
      {{1, 1}, {0, 1}, {1, 0}, {0, 0}, {-1, 0}, {0, -1}}};
  const std::vector<Point> new_pixels[] = {{{-1, 0}, {1, -1}, {0, -1}, coding.in_new},
                                           {{-1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
  // clang-format on
  const int number = coding.template_number;
  bool was_typical = false;
  for (int y = 0; y < picture.height; ++y) {
    const auto predicted = [&](int x) {
      return UniformColour(reference, x - offset.x, y - offset.y);
    };
    const bool typical = coding.typical && HoldsForRow(picture, [&](int x) {
                           // A row is typical if no prediction in it is wrong. Where the nine
                           // reference pixels differ, the prediction is empty, which is unequal to
                           // any number and so passes. A prediction of 1 over a pixel of 0
                           // compares 1 with 1 and fails the row.
                           return predicted(x) != 1 - picture.Get(x, y);
                         });
    // These are bit 4 of template 0 and bit 3 of template 1, in both the reference pixel at (0,
    // 0). The flag thus uses the context where that pixel alone is set.
    if (coding.typical) out.Put(contexts[number == 0 ? 0x10 : 0x08], typical != was_typical);
    was_typical = typical;
    for (int x = 0; x < picture.width; ++x) {
      // This asks whether there is a prediction, not for its colour, so a predicted 0 is left out
      // too.
      if (typical && predicted(x)) continue;
      // Reference pixels take the low bits and pixels already coded the ones above: 9 and 4 bits
      // in template 0, 6 and 4 in template 1.
      const uint32_t context = Gather(reference, x - offset.x, y - offset.y, old_pixels[number]) |
                               Gather(picture, x, y, new_pixels[number])
                                   << old_pixels[number].size();
      out.Put(contexts[context], picture.Get(x, y));
    }
  }
}

// The result is empty if the fax codec fails. Otherwise it has at least the three bytes of the end
// code.
Bytes EncodeMmr(const Picture& picture) {
  constexpr uint32_t kEndOfBlock = 0x001001;
  const Bytes rows = picture.Inverted().Pack();
  const auto coded = KW_FaxEncodeG4Image(rows, picture.width, picture.height, picture.pitch());
  // The encoder pads its last byte, and only decoding tells where the padding starts.
  Bytes decoded(rows.size());
  uint64_t bits = 0;
  if (!coded ||
      !KW_FaxDecodeG4Image(coded->span(), &bits, decoded, picture.width, picture.height, 0)) {
    return {};
  }
  BitWriter out;
  // Only the bits that the decoder consumed are copied, highest first, so the end code follows
  // without a gap. Bit 12, for instance, is byte 1 shifted down by 3.
  for (size_t i = 0; i < bits; ++i) out.Put((*coded)[i / 8] >> (7 - i % 8), 1);
  return out.Put(kEndOfBlock, 24).bytes();
}

Region GenericRegion(const Picture& picture, const GenericCoding& coding) {
  BitWriter out;
  out.Put(coding.typical, 5).Put(coding.template_number, 2).Put(coding.mmr, 1);
  if (coding.mmr) return {Region::kGeneric, out.Append(EncodeMmr(picture)).bytes(), picture};
  PutAdaptivePixels(out, coding.AdaptivePixels());
  MqEncoder mq;
  Contexts contexts;
  PutGeneric(mq, contexts, picture, coding);
  return {Region::kGeneric, out.Append(mq.Finish()).bytes(), picture};
}

Region RefinementRegion(const Picture& picture, const Picture& reference,
                        const RefinementCoding& coding) {
  BitWriter out;
  out.Put(coding.typical, 7).Put(coding.template_number, 1);
  PutAdaptivePixels(out, coding.AdaptivePixels());
  MqEncoder mq;
  Contexts contexts;
  PutRefinement(mq, contexts, picture, reference, {}, coding);
  return {Region::kRefinement, out.Append(mq.Finish()).bytes(), picture};
}

Bytes PatternDictionary(const Halftone& halftone) {
  const Picture& first = halftone.patterns.at(0);
  const Picture all = SideBySide(halftone.patterns);
  BitWriter out;
  out.Put(halftone.template_number, 7).Put(halftone.mmr, 1);
  // Only the first pattern's size is written, so all patterns must share it.
  out.Put(first.width, 8).Put(first.height, 8).Put(halftone.patterns.size() - 1, 32);
  if (halftone.mmr) return out.Append(EncodeMmr(all)).bytes();
  MqEncoder mq;
  Contexts contexts;
  // The first adaptive pixel lies one pattern to the left, at (-8, 0) for patterns 8 wide, which
  // is the same spot in the preceding pattern.
  PutGeneric(mq, contexts, all,
             {.template_number = halftone.template_number, .adaptive = {{-first.width, 0}}});
  return out.Append(mq.Finish()).bytes();
}

Region HalftoneRegion(const Halftone& halftone) {
  const int rows = static_cast<int>(halftone.greys.size());
  const int columns = static_cast<int>(halftone.greys.at(0).size());
  Picture picture(halftone.width, halftone.height, halftone.black);
  Picture skip(columns, rows);
  std::vector<Picture> planes(BitsFor(halftone.patterns.size()), skip);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // The grid is in 1/256 pixel and may be slanted. With origin (0, 0) and step (2048, 0), row
      // 1 and column 2 give x = 4096 >> 8 = 16 and y = 2048 >> 8 = 8.
      const int x = (halftone.origin.x + row * halftone.step.y + column * halftone.step.x) >> 8;
      const int y = (halftone.origin.y + row * halftone.step.x - column * halftone.step.y) >> 8;
      const size_t grey = halftone.greys[row][column];
      // A grey beyond the last pattern draws the last one, while the planes below still get bits
      // of the grey itself.
      const Picture& pattern = halftone.patterns[std::min(grey, halftone.patterns.size() - 1)];
      picture.Draw(pattern, x, y, halftone.op);
      // Only a cell wholly outside the region is skipped. Its bits stay 0 in each plane, which
      // PutGeneric needs.
      if (halftone.skip && (x + pattern.width <= 0 || x >= picture.width ||
                            y + pattern.height <= 0 || y >= picture.height)) {
        skip.Set(column, row, true);
        continue;
      }
      for (size_t bit = 0; bit < planes.size(); ++bit) {
        // The planes hold the Gray code of the value, lowest bit in the last plane: 5 is 101, and
        // 101 ^ 010 gives 111.
        planes.rbegin()[bit].Set(column, row, (grey ^ grey >> 1) >> bit & 1);
      }
    }
  }

  BitWriter out;
  out.Put(halftone.black, 1).Put(halftone.op, 3).Put(halftone.skip, 1);
  out.Put(halftone.template_number, 2).Put(halftone.mmr, 1).Put(columns, 32).Put(rows, 32);
  out.Put(halftone.origin.x, 32).Put(halftone.origin.y, 32);
  out.Put(halftone.step.x, 16).Put(halftone.step.y, 16);
  MqEncoder mq;
  Contexts contexts;
  // The planes go out from the highest bit down. Arithmetic coding runs through all of them with
  // one coder and is finished once, while each fax plane has its own end code.
  for (const Picture& plane : planes) {
    if (halftone.mmr) {
      out.Append(EncodeMmr(plane));
    } else {
      PutGeneric(mq, contexts, plane, {.template_number = halftone.template_number}, skip);
    }
  }
  if (!halftone.mmr) out.Append(mq.Finish());
  return {Region::kHalftone, out.bytes(), picture};
}

}  // namespace jbig2_encoder
