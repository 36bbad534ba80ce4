// Every operation of the editor that the plug-ins use: category, selector, signature, name. The
// plug-ins call through this table and the stand-in editor serves from it.
//
// Unless an entry says otherwise:
// - What a `New` or `Create` operation gives is owned: hold it in an Owned<> (owned.h). Any other
//   handle is borrowed, and lives as long as the object it came from.
// - The editor copies the texts and bitmaps that it is given.
// - An `out` string is one that the caller made; the editor replaces its text (strings.h).
// - Asking a null handle gives zero, and changing one does nothing.
#pragma once

#include <cstdint>

#include "plugins/host/binding.h"
#include "plugins/host/handles.h"
#include "plugins/host/records.h"

namespace host {

enum Category : int {
  kHostTables = 0,
  kHostGeometry = 1,
  kHostBitmap = 2,
  kHostCodec = 10,
  kHostStream = 14,
  kHostByteString = 17,
  kHostWideString = 18,
  kHostApp = 20,
  kHostLanguage = 21,
  kHostProgress = 22,
  kHostToolButton = 23,
  kHostToolbar = 24,
  kHostDocument = 26,
  kHostMenuBar = 27,
  kHostMenu = 28,
  kHostMenuItem = 29,
  kHostUI = 30,
  kHostView = 31,
  kHostPageView = 32,
  kPdfDocument = 34,
  kPdfAnnot = 52,
  kPdfPageAnnots = 53,
  kHostColor = 54,
  kPdfObject = 61,
  kPdfName = 65,
  kPdfArray = 66,
  kPdfDictionary = 67,
  kPdfStream = 68,
  kPdfStreamReader = 69,
  kPdfIndirectObjects = 72,
  kPdfPage = 73,
  kPdfProgressiveParse = 74,
  kPdfPathData = 76,
  kPdfColorState = 78,
  kPdfTextState = 79,
  kPdfLineState = 81,
  kPdfTextData = 82,
  kPdfTextObject = 83,
  kPdfPathObject = 84,
  kPdfPermissions = 91,
  kHostFont = 99,
  kHostFontInfo = 100,
  kPdfPageObjects = 107,
  kPdfTextPosition = 108,
  kPdfDocSettings = 118,
  kPdfTextPage = 120,
  kRibbonBar = 150,
  kRibbonCategory = 151,
  kRibbonPanel = 152,
  kRibbonElement = 153,
  kRibbonItem = 154,
};

// Marks a selector that we chose, from 100 up within its category, because the editor's own number
// is not known to us. Only the stand-in editor is sure to agree with it.
consteval int Ours(int selector) { return selector; }

// == HostTables: function tables that a plug-in offers to the editor.

// The editor owns the table.
inline constexpr Operation<kHostTables, 0, HostTable(int entry_count)> HostTables_CreateTable;
inline constexpr Operation<kHostTables, 1, int(const char* name, int version, HostTable)>
    HostTables_Register;
inline constexpr Operation<kHostTables, 3, void(HostTable, int index, HostFunction)>
    HostTables_SetEntry;

// == HostGeometry

inline constexpr Operation<kHostGeometry, Ours(100),
                           void(Matrix, float x, float y, float* x_out, float* y_out)>
    HostGeometry_TransformPoint;

// == HostBitmap. A pixel is 0xAARRGGBB in every format; an alpha bitmap keeps only the top byte.

inline constexpr Operation<kHostBitmap, 0, HostBitmap()> HostBitmap_New;
inline constexpr Operation<kHostBitmap, 1,
                           int(HostBitmap, int width, int height, BitmapFormat, uint8_t* buffer,
                               int pitch)>
    HostBitmap_Create;
inline constexpr Operation<kHostBitmap, 2, void(HostBitmap)> HostBitmap_Release;
inline constexpr Operation<kHostBitmap, 3, int(HostBitmap)> HostBitmap_GetWidth;
inline constexpr Operation<kHostBitmap, 4, int(HostBitmap)> HostBitmap_GetHeight;
inline constexpr Operation<kHostBitmap, 6, int(HostBitmap)> HostBitmap_GetPitch;
inline constexpr Operation<kHostBitmap, 8, const uint8_t*(HostBitmap)> HostBitmap_GetBuffer;
inline constexpr Operation<kHostBitmap, 14, uint32_t(HostBitmap, int x, int y)> HostBitmap_GetPixel;
inline constexpr Operation<kHostBitmap, 15, void(HostBitmap, int x, int y, uint32_t pixel)>
    HostBitmap_SetPixel;
// Owned; null when the stream holds no image.
inline constexpr Operation<kHostBitmap, 42, HostBitmap(HostStream)> HostBitmap_LoadFromStream;

// == HostCodec

// The encoded bytes go back through HostCodec_FreeBuffer.
inline constexpr Operation<kHostCodec, 7,
                           void(const uint8_t* bytes, uint32_t size, uint8_t** encoded,
                                uint32_t* encoded_size)>
    HostCodec_FlateEncode;
inline constexpr Operation<kHostCodec, Ours(100), void(uint8_t* buffer)> HostCodec_FreeBuffer;
// The bytes as a string operand of a content stream, delimiters included.
inline constexpr Operation<kHostCodec, Ours(101),
                           void(HostByteString bytes, int hexadecimal, HostByteString* out)>
    HostCodec_EncodePdfString;

// == HostStream

inline constexpr Operation<kHostStream, 0, HostStream(StreamCallbackRecord)>
    HostStream_CreateFromCallbacks;
inline constexpr Operation<kHostStream, 1, void(HostStream)> HostStream_Release;

// == HostByteString

inline constexpr Operation<kHostByteString, 0, HostByteString()> HostByteString_New;
inline constexpr Operation<kHostByteString, 6, void(HostByteString)> HostByteString_Release;
inline constexpr Operation<kHostByteString, 7, int(HostByteString)> HostByteString_GetLength;
inline constexpr Operation<kHostByteString, 45, const char*(HostByteString)>
    HostByteString_GetBuffer;
// The bytes may include zeros.
inline constexpr Operation<kHostByteString, Ours(100),
                           HostByteString(const char* bytes, int length)>
    HostByteString_NewFromText;

// == HostWideString

inline constexpr Operation<kHostWideString, 0, HostWideString()> HostWideString_New;
inline constexpr Operation<kHostWideString, 3, void(HostWideString)> HostWideString_Release;
inline constexpr Operation<kHostWideString, 5, int(HostWideString)> HostWideString_IsEmpty;
inline constexpr Operation<kHostWideString, 11, void(HostWideString, const char16_t*)>
    HostWideString_SetText;
inline constexpr Operation<kHostWideString, 13, void(HostWideString, const char16_t*)>
    HostWideString_Append;
// The string becomes `format` with `argument` in place of its "%s".
inline constexpr Operation<kHostWideString, 19,
                           void(HostWideString, const char16_t* format, const char16_t* argument)>
    HostWideString_Format;
inline constexpr Operation<kHostWideString, 42, const char16_t*(HostWideString)>
    HostWideString_GetBuffer;

// == HostApp

inline constexpr Operation<kHostApp, 2, void(HostWideString* out)> HostApp_GetAppName;
// Without a closing separator.
inline constexpr Operation<kHostApp, 3, void(HostWideString* out)> HostApp_GetTempFolder;
inline constexpr Operation<kHostApp, 7, HostToolbar(const char* name)> HostApp_FindToolbar;
inline constexpr Operation<kHostApp, 8, HostMenuBar()> HostApp_GetMenuBar;
inline constexpr Operation<kHostApp, 16, int(const PrefsPageRecord*)> HostApp_RegisterPrefsPage;
inline constexpr Operation<kHostApp, 17,
                           void(WindowHandle parent, WindowHandle page, const char16_t* title)>
    HostApp_AddPrefsPage;
inline constexpr Operation<kHostApp, 21, int(const AppEventRecord*)> HostApp_RegisterAppEvents;
inline constexpr Operation<kHostApp, 24, HostDocument()> HostApp_GetActiveDocument;
inline constexpr Operation<kHostApp, 26, int(const DocEventRecord*)> HostApp_RegisterDocEvents;
inline constexpr Operation<kHostApp, 36, WindowHandle()> HostApp_GetMainWindow;
inline constexpr Operation<kHostApp, 45,
                           void(const char16_t* section, const char16_t* key, int value)>
    HostApp_ProfileSetInt;
inline constexpr Operation<kHostApp, 47,
                           void(const char16_t* section, const char16_t* key, const char16_t* text)>
    HostApp_ProfileSetString;
// Zero for a missing key.
inline constexpr Operation<kHostApp, 48, int(const char16_t* section, const char16_t* key)>
    HostApp_ProfileGetInt;
// Nonzero when the key exists.
inline constexpr Operation<kHostApp, 50,
                           int(const char16_t* section, const char16_t* key, HostWideString* out)>
    HostApp_ProfileGetString;
// Above zero when the section holds values.
inline constexpr Operation<kHostApp, 51, int(const char16_t* section)> HostApp_ProfileHasSection;
inline constexpr Operation<kHostApp, 59, int()> HostApp_IsUiSuppressed;
inline constexpr Operation<kHostApp, 61, int()> HostApp_IsRibbonMode;
inline constexpr Operation<kHostApp, 69, void(const MessageFilterRecord*)> HostApp_SetMessageFilter;
inline constexpr Operation<kHostApp, 81, RibbonBar()> HostApp_GetRibbonBar;

// == HostLanguage: a module's string table and dialogs in the editor's interface language.

// Owned.
inline constexpr Operation<kHostLanguage, 0, HostLanguage(ModuleHandle)> HostLanguage_Load;
inline constexpr Operation<kHostLanguage, 1, void(HostLanguage)> HostLanguage_Release;
inline constexpr Operation<kHostLanguage, 2, void(HostLanguage, int language_id)>
    HostLanguage_Select;
inline constexpr Operation<kHostLanguage, 3, int()> HostLanguage_GetCurrentId;
inline constexpr Operation<kHostLanguage, 5,
                           void(HostLanguage, WindowHandle dialog, int template_id)>
    HostLanguage_TranslateDialog;
// Gives the text's size in bytes (zero when missing) and fills `buffer`, if any, unterminated.
inline constexpr Operation<kHostLanguage, 6,
                           int(HostLanguage, int text_id, char16_t* buffer, int byte_size)>
    HostLanguage_LoadString;

// == HostProgress

inline constexpr Operation<kHostProgress, 0, HostProgress(WindowHandle parent)> HostProgress_New;
inline constexpr Operation<kHostProgress, 1, void(HostProgress, const char16_t*)>
    HostProgress_SetTitle;
inline constexpr Operation<kHostProgress, 2, void(HostProgress, int low, int high)>
    HostProgress_SetRange;
inline constexpr Operation<kHostProgress, 3, void(HostProgress, int position)> HostProgress_SetPos;
inline constexpr Operation<kHostProgress, 4, void(HostProgress)> HostProgress_Pump;
inline constexpr Operation<kHostProgress, 5, int(HostProgress)> HostProgress_IsCancelled;
inline constexpr Operation<kHostProgress, 7, void(HostProgress)> HostProgress_Release;
inline constexpr Operation<kHostProgress, 9, void(HostProgress, int result)> HostProgress_Finish;

// == HostToolButton. A button stays the plug-in's on its toolbar; releasing it takes it off.

inline constexpr Operation<kHostToolButton, 0, HostToolButton(const char* name, int is_separator)>
    HostToolButton_New;
inline constexpr Operation<kHostToolButton, 1, void(HostToolButton)> HostToolButton_Release;
inline constexpr Operation<kHostToolButton, 4, void(HostToolButton, const char16_t*)>
    HostToolButton_SetTitle;
inline constexpr Operation<kHostToolButton, 5, void(HostToolButton, const char16_t*)>
    HostToolButton_SetTooltip;
inline constexpr Operation<kHostToolButton, 6, void(HostToolButton, HostBitmap, HostBitmap second)>
    HostToolButton_SetImage;
inline constexpr Operation<kHostToolButton, 9, void(HostToolButton, ExecuteProc)>
    HostToolButton_SetExecuteProc;
inline constexpr Operation<kHostToolButton, 10, void(HostToolButton, StateProc)>
    HostToolButton_SetEnabledProc;
inline constexpr Operation<kHostToolButton, 11, void(HostToolButton, StateProc)>
    HostToolButton_SetCheckedProc;

// == HostToolbar. A new toolbar is shown, and found by its name, until it is released.

inline constexpr Operation<kHostToolbar, 0, HostToolbar(const char* name, const char16_t* title)>
    HostToolbar_New;
inline constexpr Operation<kHostToolbar, 2, void(HostToolbar)> HostToolbar_Release;
inline constexpr Operation<kHostToolbar, 4, int(HostToolbar)> HostToolbar_GetButtonCount;
inline constexpr Operation<kHostToolbar, 5, HostToolButton(HostToolbar, int index)>
    HostToolbar_GetButton;
inline constexpr Operation<kHostToolbar, 7, void(HostToolbar, const char16_t*)>
    HostToolbar_SetTitle;
inline constexpr Operation<kHostToolbar, 8, HostToolButton(HostToolbar, const char* name)>
    HostToolbar_FindButton;
inline constexpr Operation<kHostToolbar, 9, void(HostToolbar, HostToolButton)>
    HostToolbar_AddButton;
inline constexpr Operation<kHostToolbar, 18, void(HostToolbar, const char16_t*)>
    HostToolbar_SetCaption;

// == HostDocument

// Takes the document and shows it. The name is in the system's ANSI code page.
inline constexpr Operation<kHostDocument, 1, HostDocument(PdfDocument, const char* display_name)>
    HostDocument_OpenPdfDocument;
inline constexpr Operation<kHostDocument, 4, PdfDocument(HostDocument)> HostDocument_GetPdfDocument;
inline constexpr Operation<kHostDocument, 24, HostView(HostDocument)> HostDocument_GetView;
inline constexpr Operation<kHostDocument, 25, uint32_t(HostDocument)> HostDocument_GetPermissions;
inline constexpr Operation<kHostDocument, 27, void(HostDocument, HostWideString* out)>
    HostDocument_GetFilePath;
// Null for a document that nothing restricts.
inline constexpr Operation<kHostDocument, 42, PdfPermissions(HostDocument)>
    HostDocument_GetPermissionObject;
inline constexpr Operation<kHostDocument, 46, int(HostDocument)> HostDocument_GetKind;

// == HostMenuBar

inline constexpr Operation<kHostMenuBar, 0, int(HostMenuBar)> HostMenuBar_GetMenuCount;
inline constexpr Operation<kHostMenuBar, 2, HostMenu(HostMenuBar, const char* name)>
    HostMenuBar_FindMenu;
inline constexpr Operation<kHostMenuBar, Ours(100),
                           int(HostMenuBar, HostMenu, const char* name, const char16_t* title,
                               int position)>
    HostMenuBar_InsertMenu;

// == HostMenu

inline constexpr Operation<kHostMenu, 0, HostMenu()> HostMenu_New;
// Removes a menu that the plug-in made; one of the editor's own stays.
inline constexpr Operation<kHostMenu, 1, void(HostMenu)> HostMenu_Release;
inline constexpr Operation<kHostMenu, 3, HostMenuItem(HostMenu, int index)> HostMenu_GetItem;
inline constexpr Operation<kHostMenu, 4, HostMenuItem(HostMenu, const char* name)>
    HostMenu_FindItem;
inline constexpr Operation<kHostMenu, 5, int(HostMenu)> HostMenu_GetItemCount;
// A position past the end appends.
inline constexpr Operation<kHostMenu, 6, int(HostMenu, HostMenuItem, int position)>
    HostMenu_InsertItem;
// Negative when the item is not in the menu.
inline constexpr Operation<kHostMenu, 8, int(HostMenu, HostMenuItem)> HostMenu_GetItemIndex;

// == HostMenuItem. An item stays the plug-in's in its menu; releasing it takes it out.

inline constexpr Operation<kHostMenuItem, 0,
                           HostMenuItem(const char* name, const char16_t* title, HostBitmap,
                                        int is_separator, HostMenu submenu)>
    HostMenuItem_New;
inline constexpr Operation<kHostMenuItem, 1, void(HostMenuItem)> HostMenuItem_Release;
inline constexpr Operation<kHostMenuItem, 2, HostMenu(HostMenuItem)> HostMenuItem_GetSubmenu;
inline constexpr Operation<kHostMenuItem, 8, void(HostMenuItem, const char16_t*)>
    HostMenuItem_SetTitle;
inline constexpr Operation<kHostMenuItem, 10, void(HostMenuItem, const char16_t*)>
    HostMenuItem_SetDescription;
inline constexpr Operation<kHostMenuItem, 11, void(HostMenuItem, const char16_t*)>
    HostMenuItem_SetTooltip;
inline constexpr Operation<kHostMenuItem, 13, void(HostMenuItem, ExecuteProc)>
    HostMenuItem_SetExecuteProc;
inline constexpr Operation<kHostMenuItem, 14, void(HostMenuItem, StateProc)>
    HostMenuItem_SetEnabledProc;
inline constexpr Operation<kHostMenuItem, 15, void(HostMenuItem, StateProc)>
    HostMenuItem_SetCheckedProc;
inline constexpr Operation<kHostMenuItem, 21,
                           void(HostMenuItem, int alt, int shift, int control, int virtual_key)>
    HostMenuItem_SetShortcut;

// == HostUI

// `style` holds MB_ flags; the plug-ins pass zero for the rest.
inline constexpr Operation<kHostUI, 3,
                           int(const char16_t* text, uint32_t style, const char16_t* title, void*,
                               WindowHandle parent)>
    HostUI_MessageBox;
inline constexpr Operation<kHostUI, 4, void(WindowHandle)> HostUI_PrepareDialog;

// == HostView

inline constexpr Operation<kHostView, 2, HostPageView(HostView, int page_index)>
    HostView_GetPageView;
inline constexpr Operation<kHostView, 4, int(HostView)> HostView_GetVisiblePageViewCount;
inline constexpr Operation<kHostView, 5, HostPageView(HostView, int index)>
    HostView_GetVisiblePageView;
inline constexpr Operation<kHostView, 6, void(HostView, int page_index)> HostView_GoToPage;
inline constexpr Operation<kHostView, 9, HostPageView(HostView)> HostView_GetCurrentPageView;

// == HostPageView

// Null when the page is not available.
inline constexpr Operation<kHostPageView, 2, PdfPage(HostPageView)> HostPageView_GetPage;
inline constexpr Operation<kHostPageView, 3, int(HostPageView)> HostPageView_GetPageIndex;
inline constexpr Operation<kHostPageView, 4, void(HostPageView)> HostPageView_Prepare;

// == PdfDocument

// Has a catalog and an empty page tree.
inline constexpr Operation<kPdfDocument, 0, PdfDocument()> PdfDocument_New;
inline constexpr Operation<kPdfDocument, 1, void(PdfDocument)> PdfDocument_Release;
inline constexpr Operation<kPdfDocument, 7, PdfDictionary(PdfDocument)> PdfDocument_GetRoot;
inline constexpr Operation<kPdfDocument, 10, int(PdfDocument)> PdfDocument_GetPageCount;
// As stored: inherited attributes stay with the page's ancestors.
inline constexpr Operation<kPdfDocument, 11, PdfDictionary(PdfDocument, int page_index)>
    PdfDocument_GetPageDict;
// A new page that has only "Type" and "Parent".
inline constexpr Operation<kPdfDocument, 33, PdfDictionary(PdfDocument, int page_index)>
    PdfDocument_InsertPage;
// Takes the object and gives its number; one that is already indirect there keeps its number.
inline constexpr Operation<kPdfDocument, 42, int(PdfDocument, PdfObject)>
    PdfDocument_AddIndirectObject;
// Negative when the object is not a page.
inline constexpr Operation<kPdfDocument, Ours(100), int(PdfDocument, int object_number)>
    PdfDocument_GetPageIndex;
// These two give a font that the document owns, with an indirect dictionary; null for failure.
inline constexpr Operation<kPdfDocument, Ours(101),
                           HostFont(PdfDocument, const char* name, HostFontInfo encoding)>
    PdfDocument_AddStandardFont;
inline constexpr Operation<kPdfDocument, Ours(102),
                           HostFont(PdfDocument, const LogFont*, int vertical, int translate_name)>
    PdfDocument_AddWindowsFont;

// == PdfAnnot

inline constexpr Operation<kPdfAnnot, 2, PdfDictionary(PdfAnnot)> PdfAnnot_GetDict;
inline constexpr Operation<kPdfAnnot, 3, void(PdfAnnot, HostByteString* out)> PdfAnnot_GetSubtype;

// == PdfPageAnnots

inline constexpr Operation<kPdfPageAnnots, 0, PdfPageAnnots(PdfPage)> PdfPageAnnots_New;
inline constexpr Operation<kPdfPageAnnots, 1, void(PdfPageAnnots)> PdfPageAnnots_Release;
// Null for an entry that is no annotation. The dictionary outlives the list; the PdfAnnot does not.
inline constexpr Operation<kPdfPageAnnots, 4, PdfAnnot(PdfPageAnnots, int index)>
    PdfPageAnnots_GetAnnot;
inline constexpr Operation<kPdfPageAnnots, 5, int(PdfPageAnnots)> PdfPageAnnots_GetCount;

// == HostColor

inline constexpr Operation<kHostColor, 0, HostColor(const char* default_appearance)>
    HostColor_NewFromText;
inline constexpr Operation<kHostColor, 1, void(HostColor)> HostColor_Release;
// Nonzero when the text sets a filling (or, if `stroking`, a stroking) colour.
inline constexpr Operation<kHostColor, 6, int(HostColor, int stroking)> HostColor_IsValid;
// `rgb` becomes 0xRRGGBB, `component_count` the number of operands that the colour had.
inline constexpr Operation<kHostColor, 9,
                           void(HostColor, uint32_t* rgb, int* component_count, int stroking)>
    HostColor_GetRgb;
// The "Tf" operand as a resource key: no slash, #xx escapes decoded. Empty when there is none.
inline constexpr Operation<kHostColor, Ours(100), void(HostColor, HostByteString* out)>
    HostColor_GetFontName;

// == PdfObject. A new or cloned object is owned until an array, dictionary, stream or document
// takes it.

inline constexpr Operation<kPdfObject, Ours(100), PdfType(PdfObject)> PdfObject_GetType;
// A reference's target (null when there is none); any other object itself.
inline constexpr Operation<kPdfObject, Ours(101), PdfObject(PdfObject)> PdfObject_GetDirect;
// The type of what PdfObject_GetDirect gives.
inline constexpr Operation<kPdfObject, Ours(102), PdfType(PdfObject)> PdfObject_GetTargetType;
// Zero for an object that is not indirect.
inline constexpr Operation<kPdfObject, Ours(103), int(PdfObject)> PdfObject_GetObjNum;
// A deep copy. If `direct`, references are replaced by copies of their targets.
inline constexpr Operation<kPdfObject, Ours(104), PdfObject(PdfObject, int direct)> PdfObject_Clone;
// Only for an object that nothing has taken.
inline constexpr Operation<kPdfObject, Ours(105), void(PdfObject)> PdfObject_Release;

// == PdfName

// Without the slash; empty for an object that is not a name.
inline constexpr Operation<kPdfName, Ours(100), void(PdfObject, HostByteString* out)>
    PdfName_GetText;

// == PdfArray

inline constexpr Operation<kPdfArray, 0, PdfArray()> PdfArray_New;
inline constexpr Operation<kPdfArray, 17, void(PdfArray, float)> PdfArray_AddNumber;
inline constexpr Operation<kPdfArray, Ours(100), int(PdfArray)> PdfArray_GetCount;
// As stored, so possibly a reference; null past the end.
inline constexpr Operation<kPdfArray, Ours(101), PdfObject(PdfArray, int index)> PdfArray_GetAt;
inline constexpr Operation<kPdfArray, Ours(102), float(PdfArray, int index)> PdfArray_GetNumber;
// Takes the object.
inline constexpr Operation<kPdfArray, Ours(103), void(PdfArray, PdfObject)> PdfArray_Add;
inline constexpr Operation<kPdfArray, Ours(104), void(PdfArray, PdfDocument, int object_number)>
    PdfArray_AddReference;

// == PdfDictionary. Keys have no slash. The typed getters follow a reference, and give zero or an
// empty text for a key that is absent or of another kind.

inline constexpr Operation<kPdfDictionary, 0, PdfDictionary()> PdfDictionary_New;
// A text string, text stream or name, decoded.
inline constexpr Operation<kPdfDictionary, 4,
                           void(PdfDictionary, const char* key, HostWideString* out)>
    PdfDictionary_GetText;
// A stream value gives the stream's dictionary.
inline constexpr Operation<kPdfDictionary, 9, PdfDictionary(PdfDictionary, const char* key)>
    PdfDictionary_GetDict;
// The four numbers in the array's order, not normalised. Returns `out`.
inline constexpr Operation<kPdfDictionary, 12, Rect*(PdfDictionary, const char* key, Rect* out)>
    PdfDictionary_GetRect;
inline constexpr Operation<kPdfDictionary, 15, int(PdfDictionary, const char* key)>
    PdfDictionary_HasKey;
// Takes the object. Every setter destroys the value that it replaces.
inline constexpr Operation<kPdfDictionary, 18, void(PdfDictionary, const char* key, PdfObject)>
    PdfDictionary_SetAt;
inline constexpr Operation<kPdfDictionary, 19,
                           void(PdfDictionary, const char* key, const char* name)>
    PdfDictionary_SetAtName;
inline constexpr Operation<kPdfDictionary, 21, void(PdfDictionary, const char* key, int)>
    PdfDictionary_SetAtInteger;
inline constexpr Operation<kPdfDictionary, 23,
                           void(PdfDictionary, const char* key, PdfDocument, int object_number)>
    PdfDictionary_SetAtReference;
// As stored, so possibly a reference.
inline constexpr Operation<kPdfDictionary, Ours(100), PdfObject(PdfDictionary, const char* key)>
    PdfDictionary_GetElement;
inline constexpr Operation<kPdfDictionary, Ours(101), PdfStream(PdfDictionary, const char* key)>
    PdfDictionary_GetStream;
inline constexpr Operation<kPdfDictionary, Ours(102), PdfArray(PdfDictionary, const char* key)>
    PdfDictionary_GetArray;
inline constexpr Operation<kPdfDictionary, Ours(103), int(PdfDictionary, const char* key)>
    PdfDictionary_GetInteger;
inline constexpr Operation<kPdfDictionary, Ours(104), float(PdfDictionary, const char* key)>
    PdfDictionary_GetNumber;
// The identity unless the value is an array of six. Returns `out`.
inline constexpr Operation<kPdfDictionary, Ours(105),
                           Matrix*(PdfDictionary, const char* key, Matrix* out)>
    PdfDictionary_GetMatrix;
// The bytes of a string or a name.
inline constexpr Operation<kPdfDictionary, Ours(106),
                           void(PdfDictionary, const char* key, HostByteString* out)>
    PdfDictionary_GetByteString;
inline constexpr Operation<kPdfDictionary, Ours(107), PdfPosition(PdfDictionary)>
    PdfDictionary_GetStartPosition;
// The entry at `position`, its value as stored; moves `position` on.
inline constexpr Operation<kPdfDictionary, Ours(108),
                           PdfObject(PdfDictionary, PdfPosition* position, HostByteString* key)>
    PdfDictionary_GetNextElement;
inline constexpr Operation<kPdfDictionary, Ours(109), void(PdfDictionary, const char* key, float)>
    PdfDictionary_SetAtNumber;
inline constexpr Operation<kPdfDictionary, Ours(110), void(PdfDictionary, const char* key)>
    PdfDictionary_RemoveAt;

// == PdfStream

inline constexpr Operation<kPdfStream, 0, PdfStream()> PdfStream_New;
// Takes the dictionary and copies the bytes (null for none), which are stored as they are.
inline constexpr Operation<kPdfStream, 1,
                           void(PdfStream, const uint8_t* bytes, uint32_t size, PdfDictionary)>
    PdfStream_Init;
// Copies the bytes and sets "Length". Unless `encoded`, it removes "Filter" and "DecodeParms".
inline constexpr Operation<
    kPdfStream, 3, void(PdfStream, const uint8_t* bytes, uint32_t size, int encoded, int reserved)>
    PdfStream_SetData;
inline constexpr Operation<kPdfStream, Ours(100), PdfDictionary(PdfStream)> PdfStream_GetDict;
// The number of bytes really stored, whatever "Length" says.
inline constexpr Operation<kPdfStream, Ours(101), uint32_t(PdfStream)> PdfStream_GetRawSize;
// Zero when the range is not inside the stored bytes.
inline constexpr Operation<kPdfStream, Ours(102),
                           int(PdfStream, uint32_t offset, uint8_t* buffer, uint32_t size)>
    PdfStream_ReadRawData;

// == PdfStreamReader: a stream's bytes with its lossless filters undone.

inline constexpr Operation<kPdfStreamReader, Ours(100), PdfStreamReader()> PdfStreamReader_New;
inline constexpr Operation<kPdfStreamReader, Ours(101), void(PdfStreamReader)>
    PdfStreamReader_Release;
// The plug-ins pass zero for the three options.
inline constexpr Operation<kPdfStreamReader, Ours(102),
                           void(PdfStreamReader, PdfStream, int, int, int)>
    PdfStreamReader_Load;
inline constexpr Operation<kPdfStreamReader, Ours(103), const uint8_t*(PdfStreamReader)>
    PdfStreamReader_GetData;
inline constexpr Operation<kPdfStreamReader, Ours(104), uint32_t(PdfStreamReader)>
    PdfStreamReader_GetSize;
// Empty when all was decoded; otherwise the data are of no use and the stored bytes must serve.
inline constexpr Operation<kPdfStreamReader, Ours(105), void(PdfStreamReader, HostByteString* out)>
    PdfStreamReader_GetUndecodedFilter;

// == PdfIndirectObjects: references.

inline constexpr Operation<kPdfIndirectObjects, Ours(100),
                           PdfReference(PdfDocument, int object_number)>
    PdfIndirectObjects_NewReference;
inline constexpr Operation<kPdfIndirectObjects, Ours(101), int(PdfReference)>
    PdfIndirectObjects_GetRefObjNum;
// A reference to a number without an object, such as 0, is saved as null.
inline constexpr Operation<kPdfIndirectObjects, Ours(102),
                           void(PdfReference, PdfDocument, int object_number)>
    PdfIndirectObjects_SetRef;

// == PdfPage

inline constexpr Operation<kPdfPage, 0, PdfPage()> PdfPage_New;
inline constexpr Operation<kPdfPage, 1, void(PdfPage)> PdfPage_Release;
inline constexpr Operation<kPdfPage, 4, int(PdfPage)> PdfPage_IsParsed;
inline constexpr Operation<kPdfPage, 27,
                           void(PdfPage, PdfDocument, PdfDictionary page, int options)>
    PdfPage_Load;
// Parses the content completely before it returns.
inline constexpr Operation<kPdfPage, 29, void(PdfPage, PdfProgressiveParse)> PdfPage_ContinueParse;

// == PdfProgressiveParse

inline constexpr Operation<kPdfProgressiveParse, 0, PdfProgressiveParse(int, int, int, int)>
    PdfProgressiveParse_New;
inline constexpr Operation<kPdfProgressiveParse, 1, void(PdfProgressiveParse)>
    PdfProgressiveParse_Release;

// == PdfPageContent: drawing by objects instead of content text.

// A stroked path, owned until it is inserted.
inline constexpr Operation<kPdfPathObject, Ours(100), PdfPageObject()> PdfPageContent_NewPath;
inline constexpr Operation<kPdfPathData, Ours(100),
                           void(PdfPageObject, float x, float y, PathPoint)>
    PdfPageContent_AddPathPoint;
inline constexpr Operation<kPdfLineState, Ours(100), void(PdfPageObject, float width)>
    PdfPageContent_SetLineWidth;
// A run of text, owned until it is inserted.
inline constexpr Operation<kPdfTextObject, Ours(100), PdfPageObject()> PdfPageContent_NewText;
// The font's dictionary must be an indirect object of the page's document.
inline constexpr Operation<kPdfTextState, Ours(100), void(PdfPageObject, HostFont, float size)>
    PdfPageContent_SetFont;
// Codes as HostFont_EncodeCode writes them.
inline constexpr Operation<kPdfTextData, Ours(100),
                           void(PdfPageObject, const char* codes, int size)>
    PdfPageContent_SetText;
inline constexpr Operation<kPdfTextPosition, Ours(100), void(PdfPageObject, float x, float y)>
    PdfPageContent_SetPosition;
// Components from 0 to 1.
inline constexpr Operation<kPdfColorState, Ours(100),
                           void(PdfPageObject, float red, float green, float blue)>
    PdfPageContent_SetColor;
// Takes the object and paints it over what the page holds.
inline constexpr Operation<kPdfPageObjects, Ours(100), void(PdfPage, PdfPageObject)>
    PdfPageContent_InsertObject;
inline constexpr Operation<kPdfPageObjects, Ours(101), void(PdfPageObject)>
    PdfPageContent_ReleaseObject;

// == PdfPermissions

inline constexpr Operation<kPdfPermissions, 7, uint32_t(PdfPermissions)> PdfPermissions_GetFlags;

// == HostFont. Widths and heights are in thousandths of the font size.

// Owned; null when the dictionary is no font.
inline constexpr Operation<kHostFont, Ours(100), HostFont(PdfDocument, PdfDictionary)>
    HostFont_Load;
inline constexpr Operation<kHostFont, Ours(101), void(HostFont)> HostFont_Release;
inline constexpr Operation<kHostFont, Ours(102), PdfDictionary(HostFont)> HostFont_GetDict;
// Zero for a font, such as a symbolic one, whose codes say nothing about characters.
inline constexpr Operation<kHostFont, Ours(103), int(HostFont)> HostFont_MapsUnicode;
// kNoCode when the font has no code for the character.
inline constexpr Operation<kHostFont, Ours(104), int(HostFont, char16_t character)>
    HostFont_CharCodeFromUnicode;
// kNoGlyph when the font cannot show the code.
inline constexpr Operation<kHostFont, Ours(105), int(HostFont, int code)> HostFont_GetGlyphIndex;
inline constexpr Operation<kHostFont, Ours(106), int(HostFont, int code)> HostFont_GetCharWidth;
// Writes the code as it stands in a string operand, at most four bytes, and gives their count.
inline constexpr Operation<kHostFont, Ours(107), int(HostFont, int code, char* buffer)>
    HostFont_EncodeCode;
inline constexpr Operation<kHostFont, Ours(108), int(HostFont)> HostFont_GetAscent;
// Negative below the baseline.
inline constexpr Operation<kHostFont, Ours(109), int(HostFont)> HostFont_GetDescent;

// == HostFontInfo: the encoding wanted for a standard font; 1 is WinAnsiEncoding.

inline constexpr Operation<kHostFontInfo, Ours(100), HostFontInfo(int encoding)> HostFontInfo_New;
inline constexpr Operation<kHostFontInfo, Ours(101), void(HostFontInfo)> HostFontInfo_Release;

// == PdfDocSettings: saves a document.

inline constexpr Operation<kPdfDocSettings, 0, PdfDocSettings(PdfDocument)> PdfDocSettings_New;
inline constexpr Operation<kPdfDocSettings, 1, void(PdfDocSettings)> PdfDocSettings_Release;
// Zero when the file could not be written.
inline constexpr Operation<kPdfDocSettings, 7,
                           int(PdfDocSettings, const char16_t* path, int options)>
    PdfDocSettings_SaveAs;

// == PdfTextPage

inline constexpr Operation<kPdfTextPage, 0, PdfTextPage(PdfPage, int options)> PdfTextPage_New;
inline constexpr Operation<kPdfTextPage, 1, void(PdfTextPage)> PdfTextPage_Release;
inline constexpr Operation<kPdfTextPage, 2, void(PdfTextPage)> PdfTextPage_Parse;
// In reading order; a count of -1 means all.
inline constexpr Operation<kPdfTextPage, 16,
                           void(PdfTextPage, int start, int count, HostWideString* out)>
    PdfTextPage_GetText;

// == RibbonBar, RibbonCategory, RibbonPanel, RibbonItem. The editor owns everything on the ribbon.

inline constexpr Operation<kRibbonBar, 6, RibbonCategory(RibbonBar, const char* name)>
    RibbonBar_FindCategory;
inline constexpr Operation<kRibbonCategory, 8,
                           RibbonPanel(RibbonCategory, const char* name, const char16_t* title,
                                       HostBitmap icon)>
    RibbonCategory_AddPanel;
inline constexpr Operation<kRibbonCategory, 11, RibbonPanel(RibbonCategory, const char* name)>
    RibbonCategory_FindPanel;
// A position of -1 appends.
inline constexpr Operation<kRibbonPanel, 0,
                           RibbonItem(RibbonPanel, int type, const char* name,
                                      const char16_t* title, int position)>
    RibbonPanel_AddElement;
// Looks inside groups too.
inline constexpr Operation<kRibbonPanel, 9, RibbonElement(RibbonPanel, const char* name)>
    RibbonPanel_FindElement;
inline constexpr Operation<kRibbonItem, 0, RibbonElement(RibbonItem)> RibbonItem_GetElement;
inline constexpr Operation<kRibbonItem, 1, void(RibbonItem, int style)> RibbonItem_SetStyle;

// == RibbonElement

inline constexpr Operation<kRibbonElement, 0,
                           RibbonItem(RibbonElement group, int type, const char* name,
                                      const char16_t* title, int position, int, int, int)>
    RibbonElement_AddSubElement;
inline constexpr Operation<kRibbonElement, 1, void(RibbonElement, ExecuteProc)>
    RibbonElement_SetExecuteProc;
inline constexpr Operation<kRibbonElement, 2, void(RibbonElement, StateProc)>
    RibbonElement_SetEnabledProc;
inline constexpr Operation<kRibbonElement, 3, void(RibbonElement, StateProc)>
    RibbonElement_SetCheckedProc;
// `data` is what the element's procedures receive.
inline constexpr Operation<kRibbonElement, 7,
                           void(RibbonElement, void* data, ExecuteProc free_data)>
    RibbonElement_SetProcData;
inline constexpr Operation<kRibbonElement, 9,
                           void(RibbonElement, int alt, int shift, int control, int virtual_key)>
    RibbonElement_SetShortcut;
inline constexpr Operation<kRibbonElement, 13, void(RibbonElement, const char16_t*)>
    RibbonElement_SetLabel;
inline constexpr Operation<kRibbonElement, 15, void(RibbonElement, const char16_t*)>
    RibbonElement_SetTooltip;
inline constexpr Operation<kRibbonElement, 17, void(RibbonElement, const char16_t*)>
    RibbonElement_SetTitle;
inline constexpr Operation<kRibbonElement, 19,
                           void(RibbonElement, HostBitmap large_image, HostBitmap small_image)>
    RibbonElement_SetImages;
// Adds images that RibbonElement_SetState can choose, and gives their indices.
inline constexpr Operation<kRibbonElement, 20,
                           void(RibbonElement, HostBitmap large_image, HostBitmap small_image,
                                int* large_index, int* small_index)>
    RibbonElement_AddImage;
inline constexpr Operation<kRibbonElement, 36, void(RibbonElement, HostBitmap)>
    RibbonElement_SetLargeImage;
// Shows the element's own images, or added ones by index (-1 for none).
inline constexpr Operation<kRibbonElement, Ours(100),
                           void(RibbonElement, int own_images, int large_index, int small_index)>
    RibbonElement_SetState;

}  // namespace host
