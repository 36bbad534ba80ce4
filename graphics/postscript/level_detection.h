#pragma once

#include <cstdint>
#include <functional>

// The printer escapes that tell whether a printer takes PostScript, as Windows numbers them.
enum class PrinterEscape : int32_t {
  kQuerySupport = 8,
  kPostScriptData = 37,
  kPostScriptIdentify = 4117,
  kGetFeatureSetting = 4121,
};

// Sends an escape and answers its result, which is positive for success. `output` may be null.
using EscapeSender = std::function<int(PrinterEscape escape, int32_t input, int32_t* output)>;

// The language level to generate for a raster printer; 0 if it takes no PostScript.
int32_t DetectPostScriptLevel(const EscapeSender& send);
