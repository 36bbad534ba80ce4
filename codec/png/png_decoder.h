#pragma once

#include <memory>

#include "codec/error_text.h"
#include "codec/png/png_module.h"

// The decoder behind ICodec_PngModule::CreateDecoderFromStream, with its header read; or null.
std::unique_ptr<ICodec_PngDecoder> NewPngDecoder(IKW_FileRead* stream, bool take_over,
                                                 CKW_DIBAttribute* attribute,
                                                 codec::ErrorText& error);
