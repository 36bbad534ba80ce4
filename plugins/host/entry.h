// The handshake by which the editor and a plug-in find each other.
#pragma once

#include "plugins/host/records.h"

namespace host {

// What a plug-in registers. A null procedure is not registered.
struct PluginDescription {
  const char* name = nullptr;
  LifecycleProc export_tables = nullptr;
  LifecycleProc second_load = nullptr;
  LifecycleProc init = nullptr;
  LifecycleProc unload = nullptr;
};

// Defined by each plug-in.
extern const PluginDescription kThisPlugin;

// The two steps of the handshake. Each gives 0, and does nothing, for another interface version.
int SetupHostInterface(int version, HostHandshakeRecord* record);
int PluginHandshake(int version, PluginRegistrationRecord* record);

}  // namespace host

// The library's only export.
extern "C" int PlugInMain(int* version, host::SetupProc* handshake);
