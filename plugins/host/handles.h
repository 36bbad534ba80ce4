// The editor's objects as a plug-in sees them, and the plain values that cross the interface.
//
// A handle is one opaque word; null means none or failure. Texts are zero-terminated: names and
// dictionary keys are bytes, everything else is UTF-16.
#pragma once

#include <cstdint>

namespace host {

using HostTable = struct TableTag*;
using HostBitmap = struct BitmapTag*;
using HostStream = struct StreamTag*;
using HostByteString = struct ByteStringTag*;
using HostWideString = struct WideStringTag*;
using HostLanguage = struct LanguageTag*;
using HostProgress = struct ProgressTag*;
using HostToolButton = struct ToolButtonTag*;
using HostToolbar = struct ToolbarTag*;
using HostDocument = struct DocumentTag*;  // A document window; PdfDocument is its content.
using HostMenuBar = struct MenuBarTag*;
using HostMenu = struct MenuTag*;
using HostMenuItem = struct MenuItemTag*;
using HostView = struct ViewTag*;
using HostPageView = struct PageViewTag*;
using HostColor = struct ColorTag*;  // A parsed default-appearance ("DA") text.
using HostFont = struct FontTag*;
using HostFontInfo = struct FontInfoTag*;

using RibbonBar = struct RibbonBarTag*;
using RibbonCategory = struct RibbonCategoryTag*;
using RibbonPanel = struct RibbonPanelTag*;
using RibbonElement = struct RibbonElementTag*;
using RibbonItem = struct RibbonItemTag*;

using PdfDocument = struct PdfDocumentTag*;
using PdfAnnot = struct PdfAnnotTag*;
using PdfPageAnnots = struct PdfPageAnnotsTag*;
using PdfStreamReader = struct PdfStreamReaderTag*;
using PdfPage = struct PdfPageTag*;
using PdfPageObject = struct PdfPageObjectTag*;  // A path or a run of text on its way to a page.
using PdfProgressiveParse = struct PdfProgressiveParseTag*;
using PdfPermissions = struct PdfPermissionsTag*;
using PdfDocSettings = struct PdfDocSettingsTag*;
using PdfTextPage = struct PdfTextPageTag*;
using PdfPosition = const struct PdfPositionTag*;  // A place in a dictionary; null is the end.

// One PDF object always has one handle, so handles can be compared and used as keys. Each kind
// converts to PdfObject by itself; pdf_objects.h has the checked way back.
struct PdfObjectTag {};
struct PdfArrayTag : PdfObjectTag {};
struct PdfDictionaryTag : PdfObjectTag {};
struct PdfStreamTag : PdfObjectTag {};
struct PdfReferenceTag : PdfObjectTag {};
using PdfObject = PdfObjectTag*;
using PdfArray = PdfArrayTag*;
using PdfDictionary = PdfDictionaryTag*;
using PdfStream = PdfStreamTag*;
using PdfReference = PdfReferenceTag*;

using WindowHandle = void*;  // An HWND.
using ModuleHandle = void*;  // An HINSTANCE.

enum class PluginId : uint32_t {};

enum class PdfType : int {
  kNone = 0,  // The type of a null handle.
  kBoolean = 1,
  kNumber = 2,
  kString = 3,
  kName = 4,
  kArray = 5,
  kDictionary = 6,
  kStream = 7,
  kNull = 8,
  kReference = 9,
};

// Rows are padded to a multiple of four bytes.
enum class BitmapFormat : int {
  kBgr = 24,       // Bytes blue, green, red.
  kAlpha = 0x108,  // One byte of alpha.
  kBgra = 0x220,   // Bytes blue, green, red, alpha.
};

enum class PathPoint : int { kMoveTo, kLineTo };

// Permission bits of ISO 32000-1, table 22.
inline constexpr uint32_t kPermissionCopy = 0x10;
inline constexpr uint32_t kPermissionAccessibility = 0x200;

// What the font operations answer for a character or a code that the font lacks.
inline constexpr int kNoCode = -1;
inline constexpr int kNoGlyph = -1;

struct Rect {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// Laid out as GDI's LOGFONTW, so that std::bit_cast converts between the two.
struct LogFont {
  int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0, strike_out = 0, charset = 0;
  uint8_t out_precision = 0, clip_precision = 0, quality = 0, pitch_and_family = 0;
  char16_t face_name[32] = {};
};
static_assert(sizeof(LogFont) == 92);

}  // namespace host
