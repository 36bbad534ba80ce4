/*
 * Finds the level by asking the driver for it, and falls back on whether the printer can be put
 * into a PostScript mode or at least takes PostScript data.
 */
#include "graphics/postscript/level_detection.h"

#include <optional>

namespace {

constexpr int32_t kLanguageLevelFeature = 2;
constexpr int32_t kGdiCentricMode = 0;
constexpr int32_t kAssumedLevel = 2;

bool Supports(const EscapeSender& send, PrinterEscape escape) {
  return send(PrinterEscape::kQuerySupport, static_cast<int32_t>(escape), nullptr) > 0;
}

std::optional<int32_t> AskForLevel(const EscapeSender& send) {
  // Stays 0 if a driver reports success without writing a level, which then counts as no answer.
  int32_t level = 0;
  if (Supports(send, PrinterEscape::kGetFeatureSetting) &&
      send(PrinterEscape::kGetFeatureSetting, kLanguageLevelFeature, &level) > 0 && level > 0) {
    return level;
  }
  return std::nullopt;
}

}  // namespace

int32_t DetectPostScriptLevel(const EscapeSender& send) {
  if (const std::optional<int32_t> level = AskForLevel(send)) return *level;
  if (!Supports(send, PrinterEscape::kPostScriptIdentify)) {
    // The printer takes PostScript data but offers no mode to choose, so level 2 is assumed.
    return Supports(send, PrinterEscape::kPostScriptData) ? kAssumedLevel : 0;
  }
  // Some drivers tell their level only once the application has chosen a mode.
  if (send(PrinterEscape::kPostScriptIdentify, kGdiCentricMode, nullptr) <= 0) return kAssumedLevel;
  return AskForLevel(send).value_or(kAssumedLevel);
}
