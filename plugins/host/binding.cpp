#include "plugins/host/binding.h"

namespace host {
namespace {

const HostTableManager* table_manager = nullptr;
PluginId plugin_id{};

}  // namespace

void Bind(const HostTableManager* manager, PluginId plugin) {
  table_manager = manager;
  plugin_id = plugin;
}

HostFunction LookupHostFunction(int category, int selector) {
  return table_manager->LookupHostFunction(category, selector, plugin_id);
}

}  // namespace host
