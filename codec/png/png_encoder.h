#pragma once

#include "codec/error_text.h"
#include "codec/png/png_module.h"

// The encoder behind ICodec_PngModule's Encode operations.
bool EncodePng(const CKW_DIBSource& source, IKW_FileWrite& stream, bool interlace,
               const CKW_DIBAttribute* attribute, codec::ErrorText& error);
