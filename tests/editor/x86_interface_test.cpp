// The x86 interface between the editor and its plug-ins: records of 32-bit words at fixed offsets,
// and procedures that are plain C functions. The numbers are the editor's, written out here by
// hand rather than taken from the plug-ins' headers, which the stand-in editor shares and so could
// never show a difference.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plugins/host/entry.h"
#include "plugins/host/records.h"
#include "plugins/summary/win32/summary_run.h"

namespace {

using namespace host;

// A plain C function taking and giving exactly these types; __stdcall and the like differ.
template <class Procedure, class Result, class... Arguments>
constexpr bool kIsCProcedure = std::is_same_v<Procedure, Result(__cdecl*)(Arguments...)>;

// Handles, the plug-in id and every argument cross the interface as one word.
static_assert(sizeof(void*) == 4 && sizeof(HostDocument) == 4 && sizeof(PluginId) == 4);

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

// A command's procedures, which menu items, tool buttons and ribbon elements are given alike:
// execute, enabled and checked (nonzero for yes), each with the data of the command.
static_assert(kIsCProcedure<ExecuteProc, void, void*>);
static_assert(kIsCProcedure<StateProc, int, void*>);

// Entry 0 of Notewise's exported table, which the editor calls to print a summary. The table holds
// it as an untyped function, so only its own declaration can show a difference.
static_assert(sizeof(char16_t) == sizeof(wchar_t));
static_assert(
    kIsCProcedure<decltype(&summary::MakePrintSummary), int, PdfDocument, char16_t*, int*>);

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

// Passed by value: the whole record goes onto the stack.
static_assert(sizeof(StreamCallbackRecord) == 20);
static_assert(offsetof(StreamCallbackRecord, size) == 0);
static_assert(offsetof(StreamCallbackRecord, data) == 4);
static_assert(offsetof(StreamCallbackRecord, read) == 8);
static_assert(offsetof(StreamCallbackRecord, get_size) == 12);
static_assert(offsetof(StreamCallbackRecord, release) == 16);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::read), int, const void*, void*, uint32_t,
                            uint32_t>);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::get_size), uint32_t>);
static_assert(kIsCProcedure<decltype(StreamCallbackRecord::release), void>);

}  // namespace
