#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/flate/flate_module.h"

// The decoder behind ICodec_FlateModule::CreateDecoder.
std::unique_ptr<ICodec_ScanlineDecoder> NewFlateScanlineDecoder(std::span<const uint8_t> source,
                                                                int32_t width, int32_t height,
                                                                int32_t components,
                                                                int32_t bits_per_component,
                                                                KW_PredictorParameters parameters);
