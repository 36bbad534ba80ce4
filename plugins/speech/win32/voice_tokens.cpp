/*
 * Finds the installed voices and turns ids into tokens and back. The default voice and the list
 * come from one registry category. A failure comes out as a null token, an empty id or a shorter
 * list, so callers see no HRESULT.
 */
#include "plugins/speech/win32/voice_tokens.h"

#include <sphelper.h>

#include "plugins/host/win32/text.h"

namespace speech {
namespace {

using platform::ComPtr;
using ComText = platform::UniqueComMemory<wchar_t>;

constexpr wchar_t kVoiceCategory[] = LR"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices)";

void SelectByItemData(ui::ComboBox list, LPARAM data) {
  for (int index = 0; index < list.Count(); ++index) {
    if (list.ItemData(index) == data) list.Select(index);
  }
}

}  // namespace

VoiceToken DefaultVoiceToken() {
  ComPtr<ISpObjectTokenCategory> category;
  ComText id;
  if (FAILED(SpGetCategoryFromId(kVoiceCategory, category.put())) ||
      FAILED(category->GetDefaultTokenId(id.put())) || !id) {
    return {};
  }
  return VoiceTokenFromId(id.get());
}

void SetDefaultTokenId(CSpeechData& data) {
  if (const std::wstring id = TokenId(DefaultVoiceToken()); !id.empty()) {
    data.token_id = host::FromWindows(id);
  }
}

VoiceToken VoiceTokenFromId(const std::wstring& id) {
  VoiceToken token;
  // The order matters: an empty id is refused before any object is made, and SetId needs the
  // object that CoCreateInstance has just made.
  if (id.empty() ||
      FAILED(
          CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_PPV_ARGS(token.put()))) ||
      FAILED(token->SetId(nullptr, id.c_str(), /*fCreateIfNotExist=*/FALSE))) {
    return {};
  }
  return token;
}

std::wstring TokenId(const VoiceToken& token) {
  ComText id;
  return token && SUCCEEDED(token->GetId(id.put())) && id ? id.get() : L"";
}

std::vector<VoiceToken> FillVoiceList(ui::ComboBox list) {
  std::vector<VoiceToken> tokens;
  ComPtr<IEnumSpObjectTokens> installed;
  if (FAILED(SpEnumTokens(kVoiceCategory, nullptr, nullptr, installed.put()))) return tokens;
  // At the end Next gives S_FALSE, which is a success code, so the loop has to compare with S_OK.
  for (VoiceToken token; installed->Next(1, token.put(), nullptr) == S_OK;) {
    ComText description;
    if (FAILED(SpGetDescription(token.get(), description.put())) || !description) continue;
    // The size before the push is the index that this token is about to get. A voice skipped above
    // uses up no index.
    list.SetItemData(list.Add(description.get()), std::ssize(tokens));
    tokens.push_back(token);
  }
  SelectByItemData(list, 0);
  return tokens;
}

}  // namespace speech
