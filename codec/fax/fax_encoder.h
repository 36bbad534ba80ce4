#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/owned_memory.h"

// The encoder behind ICodec_FaxModule::EncodeG4.
std::optional<KW_Buffer<uint8_t>> KW_FaxEncodeG4Image(std::span<const uint8_t> source,
                                                      int32_t width, int32_t height, int32_t pitch);
