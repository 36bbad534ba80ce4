// Generic, refinement and halftone regions, and pattern dictionaries.
#pragma once

#include <vector>

#include "testbed/jbig2_encoder/coders.h"

namespace jbig2_encoder {

struct Point {
  int x = 0;
  int y = 0;
};

// What follows the region information in a region segment, and the picture that it stands for.
struct Region {
  enum Kind { kText = 4, kHalftone = 20, kGeneric = 36, kRefinement = 40 };

  Kind kind;
  Bytes data;
  Picture picture;
};

struct GenericCoding {
  // With the nominal places for those that `adaptive` leaves out.
  std::vector<Point> AdaptivePixels() const;

  bool mmr = false;
  int template_number = 0;
  bool typical = false;
  std::vector<Point> adaptive;
};

struct RefinementCoding {
  std::vector<Point> AdaptivePixels() const;

  int template_number = 0;
  bool typical = false;
  Point in_new = {-1, -1};
  Point in_reference = {-1, -1};
};

void PutAdaptivePixels(BitWriter& out, const std::vector<Point>& pixels);
void PutGeneric(MqEncoder& out, Contexts& contexts, const Picture& picture,
                const GenericCoding& coding, const Picture& skip = {});
// `offset` is where the reference lies in the picture.
void PutRefinement(MqEncoder& out, Contexts& contexts, const Picture& picture,
                   const Picture& reference, Point offset, const RefinementCoding& coding);
// With an end-of-block code.
Bytes EncodeMmr(const Picture& picture);

Region GenericRegion(const Picture& picture, const GenericCoding& coding = {});
Region RefinementRegion(const Picture& picture, const Picture& reference,
                        const RefinementCoding& coding = {});

struct Halftone {
  int width = 0;
  int height = 0;
  std::vector<Picture> patterns;
  // Row by row.
  std::vector<std::vector<int>> greys;
  // In 1/256 pixel.
  Point origin;
  Point step;
  bool mmr = false;
  int template_number = 0;
  bool skip = false;
  Operator op = kOr;
  bool black = false;
};

Bytes PatternDictionary(const Halftone& halftone);
Region HalftoneRegion(const Halftone& halftone);

}  // namespace jbig2_encoder
