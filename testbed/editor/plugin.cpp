#include "testbed/editor/plugin.h"

#include <stdexcept>

#include "testbed/editor/server.h"

namespace editor {
namespace {

using host::HostHandshakeRecord;
using host::PluginRegistrationRecord;

// The plug-in passes each record back, which leads to the exchange that it belongs to.
struct Exchange : HostHandshakeRecord, PluginRegistrationRecord {
  host::PluginId id{};
  host::PluginHandshakeProc handshake = nullptr;
  Plugin plugin;
};

template <class Record>
Exchange& ExchangeOf(Record* record) {
  return *static_cast<Exchange*>(record);
}

template <host::LifecycleProc Plugin::*Slot>
void SetProcedure(PluginRegistrationRecord* record, host::LifecycleProc procedure) {
  ExchangeOf(record).plugin.*Slot = procedure;
}

constexpr HostHandshakeRecord kHandshakeRecord{
    .RegisterPluginHandshake = [](auto* record, auto next) { ExchangeOf(record).handshake = next; },
    .GetTableManager = Server::TableManager,
    .GetPluginId = [](auto* record) { return ExchangeOf(record).id; },
    .SetPluginAttribute = [](auto* record,
                             auto value) { ExchangeOf(record).plugin.attribute = value; },
};

constexpr PluginRegistrationRecord kRegistrationRecord{
    .SetPluginName = [](auto* record, auto* name) { ExchangeOf(record).plugin.name = name; },
    .SetExportTablesProc = SetProcedure<&Plugin::export_tables>,
    .SetSecondLoadProc = SetProcedure<&Plugin::second_load>,
    .SetInitProc = SetProcedure<&Plugin::init>,
    .SetUnloadProc = SetProcedure<&Plugin::unload>,
};

}  // namespace

bool Plugin::Start() const {
  for (const host::LifecycleProc procedure : {export_tables, second_load, init}) {
    if (procedure && procedure() != 1) return false;
  }
  return true;
}

Plugin Handshake(host::PlugInMainProc entry, host::PluginId id) {
  Exchange exchange{kHandshakeRecord, kRegistrationRecord, id};
  int version = 0;
  host::SetupProc setup = nullptr;
  const bool agreed = entry(&version, &setup) == 1 && version == host::kInterfaceVersion &&
                      setup(version, &exchange) == 1 && exchange.handshake &&
                      exchange.handshake(version, &exchange) == 1;
  if (!agreed) throw std::runtime_error("the plug-in refused the handshake");
  return exchange.plugin;
}

}  // namespace editor
