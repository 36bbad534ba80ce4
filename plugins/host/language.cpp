#include "plugins/host/language.h"

#include <utility>

#include "plugins/host/operations.h"

namespace host {
namespace {

// Not an Owned<>: by the time the library's statics are destroyed, the editor may be gone.
HostLanguage language_module = nullptr;

}  // namespace

void LoadLanguageModule(ModuleHandle module) {
  ReleaseLanguageModule();
  language_module = HostLanguage_Load(module);
  SelectCurrentLanguage();
}

void ReleaseLanguageModule() {
  if (language_module) HostLanguage_Release(std::exchange(language_module, nullptr));
}

void SelectCurrentLanguage() { HostLanguage_Select(language_module, HostLanguage_GetCurrentId()); }

void TranslateDialog(WindowHandle dialog, int template_id) {
  if (language_module) HostLanguage_TranslateDialog(language_module, dialog, template_id);
}

bool LoadUiString(int text_id, HostWideString out) {
  const std::u16string text = LoadUiText(text_id);
  if (text.empty()) return false;
  HostWideString_SetText(out, text.c_str());
  return true;
}

std::u16string LoadUiText(int text_id) {
  if (text_id == 0) return {};
  const int byte_size = HostLanguage_LoadString(language_module, text_id, nullptr, 0);
  if (byte_size <= 0) return {};
  // The spare character takes an odd last byte, and ends a text that came without a terminator.
  std::u16string buffer(byte_size / sizeof(char16_t) + 1, u'\0');
  HostLanguage_LoadString(language_module, text_id, buffer.data(), byte_size);
  buffer.back() = u'\0';
  buffer.resize(buffer.find(u'\0'));
  return buffer;
}

}  // namespace host
