#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/jpeg/jpeg_module.h"

// What ICodec_JpegModule::Encode does without a backend.
std::optional<KW_Buffer<uint8_t>> EncodeJpeg(const CKW_DIBSource& source, int32_t quality,
                                             std::span<const uint8_t> icc_profile,
                                             const CKW_DIBAttribute* attribute);
