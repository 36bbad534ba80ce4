// The records and procedure types that the editor and a plug-in hand each other. A record passed
// by address lives for the call only; the editor copies what it keeps. The editor calls every
// procedure on its user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugins/host/handles.h"

namespace host {

inline constexpr int kInterfaceVersion = 0x10000;

using HostFunction = void (*)();  // Any function; cast to its real type before the call.
using LifecycleProc = int (*)();  // Returns 1 for success.
using ExecuteProc = void (*)(void* data);
using StateProc = int (*)(void* data);  // Nonzero for enabled, or checked.
using DocumentProc = void (*)(void* data, HostDocument document);

struct HostTableManager {
  void* unused = nullptr;
  HostFunction (*LookupHostFunction)(int category, int selector, PluginId plugin) = nullptr;
};

struct PluginRegistrationRecord {
  void* unused[3] = {};
  void (*SetPluginName)(PluginRegistrationRecord*, const char* name) = nullptr;
  void (*SetExportTablesProc)(PluginRegistrationRecord*, LifecycleProc) = nullptr;
  void (*SetSecondLoadProc)(PluginRegistrationRecord*, LifecycleProc) = nullptr;
  void (*SetInitProc)(PluginRegistrationRecord*, LifecycleProc) = nullptr;
  void (*SetUnloadProc)(PluginRegistrationRecord*, LifecycleProc) = nullptr;
};
using PluginHandshakeProc = int (*)(int version, PluginRegistrationRecord*);

struct HostHandshakeRecord {
  void* unused[2] = {};
  void (*RegisterPluginHandshake)(HostHandshakeRecord*, PluginHandshakeProc) = nullptr;
  const HostTableManager* (*GetTableManager)() = nullptr;
  PluginId (*GetPluginId)(HostHandshakeRecord*) = nullptr;
  void (*SetPluginAttribute)(HostHandshakeRecord*, uint32_t value) = nullptr;
};
using SetupProc = int (*)(int version, HostHandshakeRecord*);
using PlugInMainProc = int (*)(int* version, SetupProc* handshake);

// The event of AppEventRecord::on_event by which the editor asks for quiet.
inline constexpr int kAppEventPause = 1;

struct AppEventRecord {
  uint32_t size = sizeof(AppEventRecord);
  void* data = nullptr;
  void (*on_language_changed)() = nullptr;
  void* unused[10] = {};
  void (*on_event)(int event) = nullptr;
};

struct DocEventRecord {
  uint32_t size = sizeof(DocEventRecord);
  void* data = nullptr;
  DocumentProc on_activated = nullptr;
  void* unused_a[2] = {};
  DocumentProc on_deactivated = nullptr;
  void* unused_b[2] = {};
  DocumentProc on_closed = nullptr;
  void* unused_c[26] = {};
};

struct PrefsPageRecord {
  uint32_t size = sizeof(PrefsPageRecord);
  void* data = nullptr;
  void (*create)(void* data, WindowHandle parent) = nullptr;
  void (*destroy)() = nullptr;
  void (*apply)() = nullptr;
};

struct MessageFilterRecord {
  uint32_t size = sizeof(MessageFilterRecord);
  void* data = nullptr;
  int (*filter)(void* data, void* message) = nullptr;  // Given a MSG; nonzero when it handled it.
};

struct StreamCallbackRecord {
  uint32_t size = sizeof(StreamCallbackRecord);
  const void* data = nullptr;
  int (*read)(const void* data, void* destination, uint32_t offset, uint32_t count) = nullptr;
  uint32_t (*get_size)() = nullptr;
  void (*release)() = nullptr;
};

// The editor reads these records word by word.
inline constexpr size_t kWord = sizeof(void*);
static_assert(offsetof(HostTableManager, LookupHostFunction) == 1 * kWord);
static_assert(offsetof(PluginRegistrationRecord, SetPluginName) == 3 * kWord);
static_assert(offsetof(HostHandshakeRecord, RegisterPluginHandshake) == 2 * kWord);
static_assert(offsetof(AppEventRecord, on_language_changed) == 2 * kWord);
static_assert(offsetof(AppEventRecord, on_event) == 13 * kWord);
static_assert(offsetof(DocEventRecord, on_activated) == 2 * kWord);
static_assert(offsetof(DocEventRecord, on_deactivated) == 5 * kWord);
static_assert(offsetof(DocEventRecord, on_closed) == 8 * kWord);
static_assert(sizeof(AppEventRecord) == 14 * kWord);
static_assert(sizeof(DocEventRecord) == 35 * kWord);
static_assert(sizeof(PrefsPageRecord) == 5 * kWord);
static_assert(sizeof(MessageFilterRecord) == 3 * kWord);
static_assert(sizeof(StreamCallbackRecord) == 5 * kWord);

}  // namespace host
