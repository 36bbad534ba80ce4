// The editor's side of the handshake.
#pragma once

#include <cstdint>
#include <string>

#include "plugins/host/records.h"

namespace editor {

// What a plug-in has registered.
struct Plugin {
  // Runs the procedures that come before init, then init; true when all succeed.
  bool Start() const;

  std::string name;
  uint32_t attribute = 0;
  host::LifecycleProc export_tables = nullptr;
  host::LifecycleProc second_load = nullptr;
  host::LifecycleProc init = nullptr;
  host::LifecycleProc unload = nullptr;
};

// Binds a plug-in to the process's editor. Throws when it refuses a step.
Plugin Handshake(host::PlugInMainProc entry, host::PluginId id);

}  // namespace editor
