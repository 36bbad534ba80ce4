#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "graphics/fonts/cjk_substitution.h"
#include "graphics/fonts/system_font_info.h"
#include "platform/unique_handle.h"

// The fonts that GDI knows; its handles are HFONTs. Every query goes through one device context,
// so only one thread may use it at a time.
class CWin32FontInfo final : public IKW_SystemFontInfo {
 public:
  CWin32FontInfo();

  void Release() override { delete this; }
  bool EnumerateSystemFonts(CKW_FontMapper& mapper) override;
  FontHandle CreateMatchingFont(const SystemFontQuery& query, bool& exact) override;
  FontHandle FindFontByName(const std::string&) override { return nullptr; }
  uint32_t ReadFontTable(FontHandle font, uint32_t tag, std::span<uint8_t> buffer) override;
  std::optional<std::string> QueryFaceName(FontHandle font) override;
  std::optional<Charset> QueryCharset(FontHandle font) override;
  int GetFaceIndex(FontHandle) override { return 0; }
  void ReleaseFontHandle(FontHandle font) override { DeleteObject(font); }
  void* GetSubstituteHandle(FontHandle) override { return nullptr; }

 private:
  ~CWin32FontInfo() override = default;

  static int CALLBACK KW_EnumFontFamiliesCallback(const LOGFONTA* font, const TEXTMETRICA*,
                                                  DWORD type, LPARAM self);
  void AddInstalledFont(const LOGFONTA& font, DWORD type);
  bool HasOutlineFontData(const LOGFONTA& font);
  std::string FindInstalledFace(std::string_view prefix) const;

  platform::UniqueDc dc_;
  CKW_FontMapper* mapper_ = nullptr;
  std::string last_family_;
  CjkSubstitution cjk_;
};
