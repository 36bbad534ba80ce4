// The installed voices, as the speech engine's tokens. Each function gives nothing on failure.
#pragma once

#include <windows.h>

#include <sapi.h>

#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "plugins/speech/speech_data.h"
#include "ui/controls.h"

namespace speech {

using VoiceToken = platform::ComPtr<ISpObjectToken>;

VoiceToken DefaultVoiceToken();
// The default voice's id becomes the data's token id; without a default voice it stays as it is.
void SetDefaultTokenId(CSpeechData& data);
VoiceToken VoiceTokenFromId(const std::wstring& id);
std::wstring TokenId(const VoiceToken& token);

// Adds the description of each voice to the list and selects the first one added. An entry's item
// data is the index of its token in the result.
std::vector<VoiceToken> FillVoiceList(ui::ComboBox list);

}  // namespace speech
