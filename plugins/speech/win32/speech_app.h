#pragma once

#include <string>

#include "plugins/speech/classic_ui.h"
#include "plugins/speech/reading_status.h"
#include "plugins/speech/speech_data.h"
#include "plugins/speech/win32/reader.h"
#include "plugins/speech/win32/voice_tokens.h"

namespace speech {

// All that the plug-in keeps between the editor's calls, which come on one thread.
class CSpeechApp {
 public:
  // Each hands a live value to the voice, if there is one.
  void ApplyVoice();
  void ApplyVolume() const;
  void ApplyRate() const;
  int GetPitchValue() const { return levels.EnginePitch(); }

  void SetTokenId(std::wstring id) { token_id_ = std::move(id); }
  const std::wstring& GetTokenId() const { return token_id_; }

  // False when the engine has no default voice. Otherwise that voice becomes the live one, unless
  // the user has chosen another.
  bool FindDefaultVoice();
  bool HasVoices() { return FindDefaultVoice(); }

  // Takes the live values from the profile. False when no voice could be named.
  bool LoadLiveSettings();

  ReadingStatus status;
  ClassicUi classic_ui;
  Levels levels;
  host::HostDocument document = nullptr;  // The one being read, or last activated.
  VoiceToken voice_token;                 // Serves again should the token id lead nowhere.
  platform::ComPtr<ISpVoice> voice;       // Only between a start and the next stop.
  Reader reader{*this};

 private:
  std::wstring token_id_;
};

// The one instance.
CSpeechApp& App();

// Whether the window is of the kind that is never read.
bool IsIgnoredDocument(host::HostDocument document);

}  // namespace speech
