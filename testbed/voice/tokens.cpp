#include "testbed/voice/tokens.h"

#include <sperror.h>

#include <algorithm>

namespace voice {
namespace {

using platform::ComPtr;

constexpr std::wstring_view kVoiceCategory =
    LR"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices)";

// Hands out a copy that the caller frees with CoTaskMemFree(), as COM expects. Empty text counts
// as missing and leaves `out` untouched. The size includes the final zero, so "Milo" takes five
// characters.
HRESULT GiveText(const std::wstring& text, LPWSTR* out) {
  if (text.empty()) return SPERR_NOT_FOUND;
  *out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  if (!*out) return E_OUTOFMEMORY;
  std::copy_n(text.c_str(), text.size() + 1, *out);
  return S_OK;
}

// Tokens and categories are data keys, of which only a token's description is offered.
template <class Interface>
class DataKey : public EngineObject<Interface> {
 public:
  using EngineObject<Interface>::EngineObject;

  STDMETHODIMP SetData(LPCWSTR, ULONG, const BYTE*) override { return E_NOTIMPL; }
  STDMETHODIMP GetData(LPCWSTR, ULONG*, BYTE*) override { return E_NOTIMPL; }
  STDMETHODIMP SetStringValue(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  STDMETHODIMP GetStringValue(LPCWSTR, LPWSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetDWORD(LPCWSTR, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetDWORD(LPCWSTR, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP OpenKey(LPCWSTR, ISpDataKey**) override { return E_NOTIMPL; }
  STDMETHODIMP CreateKey(LPCWSTR, ISpDataKey**) override { return E_NOTIMPL; }
  STDMETHODIMP DeleteKey(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHODIMP DeleteValue(LPCWSTR) override { return E_NOTIMPL; }
  STDMETHODIMP EnumKeys(ULONG, LPWSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP EnumValues(ULONG, LPWSTR*) override { return E_NOTIMPL; }
};

class Token : public DataKey<ISpObjectToken> {
 public:
  // Without a voice the token has an empty id, and GetId() reports SPERR_NOT_FOUND until SetId()
  // finds one.
  explicit Token(Engine& engine, InstalledVoice voice = {})
      : DataKey(engine), voice_(std::move(voice)) {}

  STDMETHODIMP SetId(LPCWSTR, LPCWSTR id, BOOL) override {
    for (const InstalledVoice& voice : engine_.installed) {
      // Case doesn't matter, so "tokens\milo" finds "Tokens\Milo". An unknown id leaves the voice
      // as it was, which for a new token means an empty id and SPERR_NOT_FOUND below.
      if (lstrcmpiW(voice.id.c_str(), id) == 0) voice_ = voice;
    }
    return voice_.id.empty() ? SPERR_NOT_FOUND : S_OK;
  }
  STDMETHODIMP GetId(LPWSTR* id) override { return GiveText(voice_.id, id); }
  STDMETHODIMP GetStringValue(LPCWSTR name, LPWSTR* value) override {
    // In SAPI a null name asks for the key's default value, which for a voice token is its
    // description. Named values are reported as missing.
    return name ? SPERR_NOT_FOUND : GiveText(voice_.description, value);
  }

  STDMETHODIMP GetCategory(ISpObjectTokenCategory**) override { return E_NOTIMPL; }
  STDMETHODIMP CreateInstance(IUnknown*, DWORD, REFIID, void**) override { return E_NOTIMPL; }
  STDMETHODIMP GetStorageFileName(REFCLSID, LPCWSTR, LPCWSTR, ULONG, LPWSTR*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP RemoveStorageFileName(REFCLSID, LPCWSTR, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP Remove(const CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP IsUISupported(LPCWSTR, void*, ULONG, IUnknown*, BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG, IUnknown*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP MatchesAttributes(LPCWSTR, BOOL*) override { return E_NOTIMPL; }

 private:
  InstalledVoice voice_;
};

class TokenEnumerator : public EngineObject<IEnumSpObjectTokens> {
 public:
  using EngineObject::EngineObject;

  // Goes on where the last call stopped. With three voices and two wanted, the first call gives
  // two and S_OK, the second one and S_FALSE, and a third none and S_FALSE.
  STDMETHODIMP Next(ULONG wanted, ISpObjectToken** tokens, ULONG* fetched) override {
    ULONG count = 0;
    while (count < wanted && next_ < engine_.installed.size()) {
      // release() passes the reference on to the caller, who must release the token.
      tokens[count++] = ComPtr<Token>(new Token(engine_, engine_.installed[next_++])).release();
    }
    // The caller may pass null here, as COM allows when a single element is wanted.
    if (fetched) *fetched = count;
    return count == wanted ? S_OK : S_FALSE;
  }

  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Reset() override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IEnumSpObjectTokens**) override { return E_NOTIMPL; }
  STDMETHODIMP Item(ULONG, ISpObjectToken**) override { return E_NOTIMPL; }
  STDMETHODIMP GetCount(ULONG*) override { return E_NOTIMPL; }

 private:
  // Index into the engine's list of the next voice to give; it stops at the list's size.
  size_t next_ = 0;
};

class Category : public DataKey<ISpObjectTokenCategory> {
 public:
  using DataKey::DataKey;

  STDMETHODIMP SetId(LPCWSTR id, BOOL create) override {
    // Unlike a token's id, this one must match exactly in case, and asking to create the category
    // fails even for the right id.
    return id == kVoiceCategory && !create ? S_OK : SPERR_NOT_FOUND;
  }
  // A test that empties default_id gets SPERR_NOT_FOUND here, as if no default voice were set.
  STDMETHODIMP GetDefaultTokenId(LPWSTR* id) override { return GiveText(engine_.default_id, id); }
  // The required and optional attributes are ignored, so the enumerator offers all installed
  // voices. Each call makes a new one that starts at the first voice.
  STDMETHODIMP EnumTokens(LPCWSTR, LPCWSTR, IEnumSpObjectTokens** tokens) override {
    *tokens = ComPtr<TokenEnumerator>(new TokenEnumerator(engine_)).release();
    return S_OK;
  }

  STDMETHODIMP GetId(LPWSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetDataKey(SPDATAKEYLOCATION, ISpDataKey**) override { return E_NOTIMPL; }
  STDMETHODIMP SetDefaultTokenId(LPCWSTR) override { return E_NOTIMPL; }
};

}  // namespace

// The token starts without a voice; the client chooses one with SetId().
ComPtr<IUnknown> MakeToken(Engine& engine) { return ComPtr<IUnknown>(new Token(engine)); }

ComPtr<IUnknown> MakeCategory(Engine& engine) { return ComPtr<IUnknown>(new Category(engine)); }

}  // namespace voice
