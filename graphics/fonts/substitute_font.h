#pragma once

#include <cstdint>
#include <string>

#include "graphics/fonts/system_font_info.h"

// What the font mapper chose in place of a font, and how that face must be adjusted to pass for it.
struct CKW_SubstituteFont {
  enum Flags : int32_t {
    kMultipleMaster = 0x01,  // The face has weight and width axes to set.
    kRetriedAsText = 0x20,   // A symbolic request found nothing and was repeated as a plain one.
    kExact = 0x40,
    kBuiltin = 0x80,  // A built-in font or a standard name was chosen.
  };

  void* system_font = nullptr;
  std::string family;
  Charset charset = Charset::kAnsi;
  int32_t flags = 0;
  int32_t weight = 0;        // To simulate.
  int32_t italic_angle = 0;  // To simulate, in degrees; negative leans to the right.
  bool cjk_substitute = false;
  int32_t cjk_weight = 0;
  bool cjk_italic = false;
};
