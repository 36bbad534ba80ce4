#pragma once

#include <cstdint>
#include <span>

#include "codec/dib_attribute.h"
#include "codec/jpeg/jpeg_decompressor.h"

// The application segments for ICC profiles, Exif data, and author and time.
namespace codec::jpeg {

// Each pair goes around Decompressor::ReadHeader. Reading fails only when memory runs out.
void KeepIccSegments(Decompressor& decompressor);
[[nodiscard]] bool ReadIccProfile(const Decompressor& decompressor, KW_Buffer<uint8_t>& profile);
void KeepAttributeSegments(Decompressor& decompressor);
[[nodiscard]] bool ReadAttributes(const Decompressor& decompressor, CKW_DIBAttribute& attribute);

// These run inside ErrorTrap::Run, after jpeg_start_compress.
void WriteIccProfile(j_compress_ptr record, std::span<const uint8_t> profile);
void WriteAttributeSegments(j_compress_ptr record, const CKW_DIBAttribute& attribute);

}  // namespace codec::jpeg
