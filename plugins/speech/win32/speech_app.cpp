/*
 * Hands the chosen voice and the levels to the speech engine and loads them from the profile.
 * LoadLiveSettings and FindDefaultVoice change only the stored values; the Apply methods must
 * follow before an existing voice takes them on.
 */
#include "plugins/speech/win32/speech_app.h"

#include "plugins/host/operations.h"
#include "plugins/host/win32/text.h"

namespace speech {

CSpeechApp& App() {
  static CSpeechApp app;
  return app;
}

void CSpeechApp::ApplyVoice() {
  if (VoiceToken token = VoiceTokenFromId(token_id_)) voice_token = std::move(token);
  if (voice && voice_token) voice->SetVoice(voice_token.get());
}

void CSpeechApp::ApplyVolume() const {
  if (voice) voice->SetVolume(static_cast<USHORT>(levels.EngineVolume()));
}

void CSpeechApp::ApplyRate() const {
  if (voice) voice->SetRate(levels.EngineRate());
}

bool CSpeechApp::FindDefaultVoice() {
  const VoiceToken token = DefaultVoiceToken();
  if (!token) return false;
  if (CSpeechDataMgr::Saved().use_default_voice) SetTokenId(TokenId(token));
  return true;
}

bool CSpeechApp::LoadLiveSettings() {
  CSpeechData saved{.levels = levels};
  CSpeechDataMgr::LoadSpeechSettings(saved);
  levels = saved.EffectiveLevels();

  if (saved.use_default_voice || saved.token_id.empty()) {
    // Cleared first because SetDefaultTokenId leaves the id alone when there is no default voice;
    // the old id would then pass the check below.
    saved.token_id.clear();
    SetDefaultTokenId(saved);
  }
  if (saved.token_id.empty()) return false;
  SetTokenId(host::ToWindows(saved.token_id));
  return true;
}

bool IsIgnoredDocument(host::HostDocument document) {
  constexpr int kIgnoredKind = 1;
  return host::HostDocument_GetKind(document) == kIgnoredKind;
}

}  // namespace speech
