// The user's preferences, and their place in the editor's profile.
#pragma once

#include <string>

namespace speech {

// Volume, pitch and rate are each chosen on this scale.
inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 10;
inline constexpr int kNormalLevel = 5;

struct Levels {
  // The engine takes a volume in percent, and a pitch or rate from -10 to 10.
  int EngineVolume() const { return 10 * volume; }
  int EnginePitch() const { return 2 * (pitch - kNormalLevel); }
  int EngineRate() const { return 2 * (rate - kNormalLevel); }

  int volume = kHighestLevel;
  int pitch = kNormalLevel;
  int rate = kNormalLevel;
};

// Starts with the defaults: the member initialisers do what SetDefaults would. The token id
// starts empty; SetDefaultTokenId (voice_tokens.h) gives it the default voice's.
struct CSpeechData {
  // The chosen levels, unless the default attributes override pitch and rate.
  Levels EffectiveLevels() const {
    return use_default_attributes ? Levels{.volume = levels.volume} : levels;
  }

  Levels levels;
  bool read_comments = true;
  bool use_default_voice = true;
  bool use_default_attributes = true;
  std::u16string voice;  // The description that the list of voices shows.
  std::u16string token_id;
};

class CSpeechDataMgr {
 public:
  // A key that is absent leaves its field as it is; a level out of range is clamped.
  static void LoadSpeechSettings(CSpeechData& data);
  static void SaveSpeechSettings(const CSpeechData& data);

  // The saved settings over the defaults.
  static CSpeechData Saved();
};

}  // namespace speech
