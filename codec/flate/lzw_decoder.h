#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/flate/flate_module.h"

// Decodes the LZW of PDF and TIFF: codes of 9 to 12 bits, most significant bit first. The data may
// end without an end-of-data code. Nothing when it is empty or starts with a code that is no byte.
std::optional<KW_DecodedStream> KW_DecodeLzw(std::span<const uint8_t> source, bool early_change);
