#include "plugins/host/entry.h"

#include "plugins/host/binding.h"

namespace host {
namespace {

constexpr uint32_t kPluginAttribute = 0x2000000;

}  // namespace

int SetupHostInterface(int version, HostHandshakeRecord* record) {
  if (version != kInterfaceVersion) return 0;
  const HostTableManager* manager = record->GetTableManager();
  Bind(manager, record->GetPluginId(record));
  record->RegisterPluginHandshake(record, PluginHandshake);
  record->SetPluginAttribute(record, kPluginAttribute);
  return 1;
}

int PluginHandshake(int version, PluginRegistrationRecord* record) {
  if (version != kInterfaceVersion) return 0;
  const PluginDescription& plugin = kThisPlugin;
  record->SetPluginName(record, plugin.name);
  if (plugin.export_tables) record->SetExportTablesProc(record, plugin.export_tables);
  if (plugin.second_load) record->SetSecondLoadProc(record, plugin.second_load);
  if (plugin.init) record->SetInitProc(record, plugin.init);
  if (plugin.unload) record->SetUnloadProc(record, plugin.unload);
  return 1;
}

}  // namespace host

int PlugInMain(int* version, host::SetupProc* handshake) {
  *version = host::kInterfaceVersion;
  *handshake = host::SetupHostInterface;
  return 1;
}
