#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/fax/fax_module.h"

// The decoder behind ICodec_FaxModule::CreateDecoder; null for an impossible size.
std::unique_ptr<ICodec_ScanlineDecoder> NewFaxDecoder(std::span<const uint8_t> source,
                                                      int32_t width, int32_t height,
                                                      const KW_FaxParameters& parameters);

// Decodes `height` T.6 rows into `dest`, `pitch` bytes apart (0: no padding), with 1 for white.
// Starts at `*bit_position` and leaves it after the last row, so an end-of-block code stays unread.
// Damaged data is no failure. False, with nothing changed, when the rows do not fit `dest` or
// memory runs out.
[[nodiscard]] bool KW_FaxDecodeG4Image(std::span<const uint8_t> source, uint64_t* bit_position,
                                       std::span<uint8_t> dest, int32_t width, int32_t height,
                                       int32_t pitch);
