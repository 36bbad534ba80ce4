// The x86 interface between the editor and its plug-ins: records of 32-bit words at fixed offsets,
// and procedures that are plain C functions. The numbers are the editor's, written out here by
// hand rather than taken from the plug-ins' headers, which the stand-in editor shares and so could
// never show a difference. Each plug-in's x86 build compiles this file; it holds no code.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plugins/host/entry.h"
#include "plugins/host/operations.h"
#include "plugins/host/records.h"

namespace {

using namespace host;

// A plain C function taking and giving exactly these types; __stdcall and the like differ.
template <class Procedure, class Result, class... Arguments>
constexpr bool kIsCProcedure = std::is_same_v<Procedure, Result(__cdecl*)(Arguments...)>;

// How the binding calls an operation: as the function that it casts the editor's address to.
template <const auto& kOperation, class Result, class... Arguments>
constexpr bool kCallsAsC =
    kIsCProcedure<decltype(std::remove_cvref_t<decltype(kOperation)>::Find()), Result,
                  Arguments...>;

template <class... Members>
constexpr bool kAreFloats = (std::is_same_v<Members, float> && ...);

// Handles, the plug-in id and every argument cross the interface as one word.
static_assert(sizeof(void*) == 4 && sizeof(HostDocument) == 4 && sizeof(PluginId) == 4);
static_assert(sizeof(float) == 4 && sizeof(int) == 4);

// The entry point and the two handshakes.
static_assert(kIsCProcedure<decltype(&PlugInMain), int, int*, SetupProc*>);
static_assert(kIsCProcedure<SetupProc, int, int, HostHandshakeRecord*>);
static_assert(kIsCProcedure<decltype(&SetupHostInterface), int, int, HostHandshakeRecord*>);
static_assert(kIsCProcedure<PluginHandshakeProc, int, int, PluginRegistrationRecord*>);
static_assert(kIsCProcedure<decltype(&PluginHandshake), int, int, PluginRegistrationRecord*>);
static_assert(kIsCProcedure<LifecycleProc, int>);  // export tables, second load, init, unload

// The editor's handshake record: word 2 on.
static_assert(offsetof(HostHandshakeRecord, RegisterPluginHandshake) == 8);
static_assert(offsetof(HostHandshakeRecord, GetTableManager) == 12);
static_assert(offsetof(HostHandshakeRecord, GetPluginId) == 16);
static_assert(offsetof(HostHandshakeRecord, SetPluginAttribute) == 20);
static_assert(kIsCProcedure<decltype(HostHandshakeRecord::RegisterPluginHandshake), void,
                            HostHandshakeRecord*, PluginHandshakeProc>);
static_assert(
    kIsCProcedure<decltype(HostHandshakeRecord::GetTableManager), const HostTableManager*>);
static_assert(
    kIsCProcedure<decltype(HostHandshakeRecord::GetPluginId), PluginId, HostHandshakeRecord*>);
static_assert(kIsCProcedure<decltype(HostHandshakeRecord::SetPluginAttribute), void,
                            HostHandshakeRecord*, uint32_t>);

// The editor's registration record: word 3 on.
static_assert(offsetof(PluginRegistrationRecord, SetPluginName) == 12);
static_assert(offsetof(PluginRegistrationRecord, SetExportTablesProc) == 16);
static_assert(offsetof(PluginRegistrationRecord, SetSecondLoadProc) == 20);
static_assert(offsetof(PluginRegistrationRecord, SetInitProc) == 24);
static_assert(offsetof(PluginRegistrationRecord, SetUnloadProc) == 28);
static_assert(kIsCProcedure<decltype(PluginRegistrationRecord::SetPluginName), void,
                            PluginRegistrationRecord*, const char*>);
static_assert(kIsCProcedure<decltype(PluginRegistrationRecord::SetExportTablesProc), void,
                            PluginRegistrationRecord*, LifecycleProc>);
static_assert(kIsCProcedure<decltype(PluginRegistrationRecord::SetSecondLoadProc), void,
                            PluginRegistrationRecord*, LifecycleProc>);
static_assert(kIsCProcedure<decltype(PluginRegistrationRecord::SetInitProc), void,
                            PluginRegistrationRecord*, LifecycleProc>);
static_assert(kIsCProcedure<decltype(PluginRegistrationRecord::SetUnloadProc), void,
                            PluginRegistrationRecord*, LifecycleProc>);

// The table manager: word 1 finds every host operation, which is then called as a C function.
static_assert(offsetof(HostTableManager, LookupHostFunction) == 4);
static_assert(kIsCProcedure<decltype(HostTableManager::LookupHostFunction), HostFunction, int, int,
                            PluginId>);
static_assert(kIsCProcedure<HostFunction, void>);

// One template makes every call into the editor; these operations take and give each kind of value
// that crosses: nothing, handles, numbers, texts, and records by address and by value.
static_assert(kCallsAsC<HostApp_GetActiveDocument, HostDocument>);
static_assert(kCallsAsC<HostApp_RegisterDocEvents, int, const DocEventRecord*>);
static_assert(kCallsAsC<HostStream_CreateFromCallbacks, HostStream, StreamCallbackRecord>);
static_assert(kCallsAsC<HostGeometry_TransformPoint, void, Matrix, float, float, float*, float*>);
static_assert(kCallsAsC<PdfPageContent_AddPathPoint, void, PdfPageObject, float, float, PathPoint>);
static_assert(kCallsAsC<PdfDictionary_GetRect, Rect*, PdfDictionary, const char*, Rect*>);
static_assert(kCallsAsC<PdfDictionary_GetMatrix, Matrix*, PdfDictionary, const char*, Matrix*>);
static_assert(kCallsAsC<PdfDictionary_GetNumber, float, PdfDictionary, const char*>);
static_assert(
    kCallsAsC<PdfDocument_AddWindowsFont, HostFont, PdfDocument, const LogFont*, int, int>);
static_assert(kCallsAsC<HostWideString_SetText, void, HostWideString, const char16_t*>);

// A command's procedures, which menu items, tool buttons and ribbon elements are given alike:
// execute, enabled and checked (nonzero for yes), each with the data of the command.
static_assert(kIsCProcedure<ExecuteProc, void, void*>);
static_assert(kIsCProcedure<StateProc, int, void*>);

// Records that the plug-ins fill, zeroed, on their stack: sizes, and the words that they set.
static_assert(sizeof(DocEventRecord) == 140);
static_assert(offsetof(DocEventRecord, size) == 0);
static_assert(offsetof(DocEventRecord, on_activated) == 8);
static_assert(offsetof(DocEventRecord, on_deactivated) == 20);
static_assert(offsetof(DocEventRecord, on_closed) == 32);
static_assert(kIsCProcedure<DocumentProc, void, void*, HostDocument>);

static_assert(sizeof(AppEventRecord) == 56);
static_assert(offsetof(AppEventRecord, size) == 0);
static_assert(offsetof(AppEventRecord, on_language_changed) == 8);
static_assert(offsetof(AppEventRecord, on_event) == 52);
static_assert(kIsCProcedure<decltype(AppEventRecord::on_language_changed), void>);
static_assert(kIsCProcedure<decltype(AppEventRecord::on_event), void, int>);

static_assert(sizeof(PrefsPageRecord) == 20);
static_assert(offsetof(PrefsPageRecord, size) == 0);
static_assert(offsetof(PrefsPageRecord, create) == 8);
static_assert(offsetof(PrefsPageRecord, destroy) == 12);
static_assert(offsetof(PrefsPageRecord, apply) == 16);
static_assert(kIsCProcedure<decltype(PrefsPageRecord::create), void, void*, WindowHandle>);
static_assert(kIsCProcedure<decltype(PrefsPageRecord::destroy), void>);
static_assert(kIsCProcedure<decltype(PrefsPageRecord::apply), void>);

static_assert(sizeof(MessageFilterRecord) == 12);
static_assert(offsetof(MessageFilterRecord, size) == 0);
static_assert(offsetof(MessageFilterRecord, filter) == 8);
static_assert(kIsCProcedure<decltype(MessageFilterRecord::filter), int, void*, void*>);

// Passed by value: the whole record goes onto the stack, word by word, which it does only while it
// is trivially copyable.
static_assert(sizeof(StreamCallbackRecord) == 20 && alignof(StreamCallbackRecord) == 4);
static_assert(offsetof(StreamCallbackRecord, size) == 0);
static_assert(offsetof(StreamCallbackRecord, data) == 4);
static_assert(offsetof(StreamCallbackRecord, read) == 8);
static_assert(offsetof(StreamCallbackRecord, get_size) == 12);
static_assert(offsetof(StreamCallbackRecord, release) == 16);
static_assert(std::is_trivially_copyable_v<StreamCallbackRecord>);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::read), int, const void*, void*, uint32_t,
                            uint32_t>);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::get_size), uint32_t>);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::release), void>);

// A matrix, also passed by value: six floats in PDF order.
static_assert(sizeof(Matrix) == 24 && alignof(Matrix) == 4);
static_assert(offsetof(Matrix, a) == 0);
static_assert(offsetof(Matrix, b) == 4);
static_assert(offsetof(Matrix, c) == 8);
static_assert(offsetof(Matrix, d) == 12);
static_assert(offsetof(Matrix, e) == 16);
static_assert(offsetof(Matrix, f) == 20);
static_assert(kAreFloats<decltype(Matrix::a), decltype(Matrix::b), decltype(Matrix::c),
                         decltype(Matrix::d), decltype(Matrix::e), decltype(Matrix::f)>);
static_assert(std::is_trivially_copyable_v<Matrix>);

// The points of the geometry operations go by value as two floats each (above), and what a path
// point does as one word.
static_assert(sizeof(PathPoint) == 4);

// A rectangle, which the editor fills: four floats in the order of a PDF array.
static_assert(sizeof(Rect) == 16 && alignof(Rect) == 4);
static_assert(offsetof(Rect, left) == 0);
static_assert(offsetof(Rect, bottom) == 4);
static_assert(offsetof(Rect, right) == 8);
static_assert(offsetof(Rect, top) == 12);
static_assert(kAreFloats<decltype(Rect::left), decltype(Rect::bottom), decltype(Rect::right),
                         decltype(Rect::top)>);

// GDI's LOGFONTW, which the plug-ins read from GDI and hand to the editor as a LogFont.
static_assert(sizeof(LOGFONTW) == 92);
static_assert(offsetof(LOGFONTW, lfHeight) == 0);
static_assert(offsetof(LOGFONTW, lfWidth) == 4);
static_assert(offsetof(LOGFONTW, lfEscapement) == 8);
static_assert(offsetof(LOGFONTW, lfOrientation) == 12);
static_assert(offsetof(LOGFONTW, lfWeight) == 16);
static_assert(offsetof(LOGFONTW, lfItalic) == 20);
static_assert(offsetof(LOGFONTW, lfUnderline) == 21);
static_assert(offsetof(LOGFONTW, lfStrikeOut) == 22);
static_assert(offsetof(LOGFONTW, lfCharSet) == 23);
static_assert(offsetof(LOGFONTW, lfOutPrecision) == 24);
static_assert(offsetof(LOGFONTW, lfClipPrecision) == 25);
static_assert(offsetof(LOGFONTW, lfQuality) == 26);
static_assert(offsetof(LOGFONTW, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONTW, lfFaceName) == 28);

static_assert(sizeof(LogFont) == 92 && alignof(LogFont) == 4);
static_assert(offsetof(LogFont, height) == 0);
static_assert(offsetof(LogFont, width) == 4);
static_assert(offsetof(LogFont, escapement) == 8);
static_assert(offsetof(LogFont, orientation) == 12);
static_assert(offsetof(LogFont, weight) == 16);
static_assert(offsetof(LogFont, italic) == 20);
static_assert(offsetof(LogFont, underline) == 21);
static_assert(offsetof(LogFont, strike_out) == 22);
static_assert(offsetof(LogFont, charset) == 23);
static_assert(offsetof(LogFont, out_precision) == 24);
static_assert(offsetof(LogFont, clip_precision) == 25);
static_assert(offsetof(LogFont, quality) == 26);
static_assert(offsetof(LogFont, pitch_and_family) == 27);
static_assert(offsetof(LogFont, face_name) == 28);
static_assert(sizeof(LogFont::face_name) == 64 && sizeof(LogFont::face_name[0]) == 2);

}  // namespace
