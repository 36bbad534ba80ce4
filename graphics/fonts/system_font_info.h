#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/object.h"

class CKW_FontMapper;

// The Windows character sets that matter here. The system may report any other.
enum class Charset : int32_t {
  kAnsi = 0,
  kDefault = 1,
  kSymbol = 2,
  kShiftJis = 128,
  kHangeul = 129,
  kGb2312 = 134,
  kBig5 = 136,
};

constexpr bool IsCjk(Charset charset) {
  return charset == Charset::kShiftJis || charset == Charset::kHangeul ||
         charset == Charset::kGb2312 || charset == Charset::kBig5;
}

// Pitch-and-family bits, as Windows numbers them.
inline constexpr int kPitchFixed = 0x01;
inline constexpr int kPitchRoman = 0x10;
inline constexpr int kPitchScript = 0x40;

struct SystemFontQuery {
  int weight = 0;
  bool italic = false;
  Charset charset = Charset::kDefault;
  int pitch_and_family = 0;
  std::string face;

  bool operator==(const SystemFontQuery&) const = default;
};

// The fonts installed on the system. Names are bytes in the system's code page.
class IKW_SystemFontInfo : public CKW_Object {
 public:
  // Null for no font; otherwise to be given to ReleaseFontHandle.
  using FontHandle = void*;

  virtual void Release() = 0;

  // Reports every font to the mapper's AddInstalledFont. The mapper must outlive this object.
  virtual bool EnumerateSystemFonts(CKW_FontMapper& mapper) = 0;

  // Sets `exact` if the font is known to be the one asked for, and otherwise leaves it alone.
  virtual FontHandle CreateMatchingFont(const SystemFontQuery& query, bool& exact) = 0;
  virtual FontHandle FindFontByName(const std::string& face) = 0;

  // Reads the start of a table, or of the whole font for tag 0, and answers the bytes read; with an
  // empty buffer, the length of the table. 0 if there is no such table.
  virtual uint32_t ReadFontTable(FontHandle font, uint32_t tag, std::span<uint8_t> buffer) = 0;

  virtual std::optional<std::string> QueryFaceName(FontHandle font) = 0;
  virtual std::optional<Charset> QueryCharset(FontHandle font) = 0;
  virtual int GetFaceIndex(FontHandle font) = 0;
  virtual void ReleaseFontHandle(FontHandle font) = 0;

  // An opaque value that stands for the font after its handle is released.
  virtual void* GetSubstituteHandle(FontHandle font) = 0;

 protected:
  virtual ~IKW_SystemFontInfo() = default;
};

struct SystemFontInfoReleaser {
  void operator()(IKW_SystemFontInfo* info) const { info->Release(); }
};
using UniqueSystemFontInfo = std::unique_ptr<IKW_SystemFontInfo, SystemFontInfoReleaser>;

// The font source of the platform; null where the engine knows none.
UniqueSystemFontInfo KW_CreateSystemFontInfo();
