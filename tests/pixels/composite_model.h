// Compositing stated plainly, one pixel at a time, for the row loops to be compared with.
#pragma once

#include "tests/pixels/test_images.h"

struct CompositeCase {
  const CKW_DIBitmap* source;
  Format dest_format;
  KW_BlendType blend_type = KW_BlendType::kNormal;
  bool has_clip = false;
  bool rgb_byte_order = false;
  KW_IccTransform* transform = nullptr;
  uint32_t mask_color = 0;
  int32_t alpha_flag = 0;
};

// Whether the combination is drawn at all.
bool ModelServes(const CompositeCase& test);

// Composites the source's pixel (source_x, y) onto the destination's (dest_x, y). `clip` is 255
// where there is none.
void ModelComposite(const CompositeCase& test, CKW_DIBitmap& dest, int dest_x, int source_x, int y,
                    int clip);
