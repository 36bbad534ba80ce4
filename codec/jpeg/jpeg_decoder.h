/*
 * Declares the built-in route for opening a JPEG: one function makes a row decoder, the other
 * reads image facts and optional metadata from the header.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/jpeg/jpeg_module.h"

// What ICodec_JpegModule's CreateDecoder and ReadImageInfo do without a backend.
std::unique_ptr<ICodec_ScanlineDecoder> NewJpegDecoder(std::span<const uint8_t> source,
                                                       int32_t least_width,
                                                       int32_t least_components,
                                                       bool color_transform);
// Either pointer may be null to leave that part out. Metadata that is asked for but can't be read
// fails the whole call.
std::optional<KW_JpegImageInfo> ReadJpegImageInfo(std::span<const uint8_t> source,
                                                  KW_Buffer<uint8_t>* icc_profile,
                                                  CKW_DIBAttribute* attribute);
