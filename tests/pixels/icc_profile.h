#pragma once

#include <cstdint>
#include <string>

#include "codec/icc/icc_module.h"

// Names the bytes of an ICC profile, which must outlive the result.
inline KW_IccProfileSpec SpecOf(const std::string& profile) {
  return {.kind = KW_IccProfileSpec::Kind::kData,
          .data = {reinterpret_cast<const uint8_t*>(profile.data()), profile.size()}};
}
