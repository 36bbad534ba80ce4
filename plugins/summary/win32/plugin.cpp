// Notewise's life in the editor.
#include "platform/resources.h"
#include "plugins/host/entry.h"
#include "plugins/summary/editor.h"
#include "plugins/summary/win32/command.h"
#include "plugins/summary/win32/summary_folder.h"
#include "plugins/summary/win32/summary_run.h"

namespace summary {
namespace {

constexpr char kExtensionTableName[] = "extension HFT";
constexpr int kExtensionTableVersion = 1;

void ExportExtensionTable() {
  const HostTable table = HostTables_CreateTable(1);
  HostTables_Register(kExtensionTableName, kExtensionTableVersion, table);
  HostTables_SetEntry(table, 0, reinterpret_cast<HostFunction>(MakePrintSummary));
}

int PluginExportTables() {
  ExportExtensionTable();
  return true;
}

void OnLanguageChanged() {
  SelectCurrentLanguage();
  RelabelSummarizeCommand();
}

int PluginInit() {
  const AppEventRecord events{.on_language_changed = OnLanguageChanged};
  HostApp_RegisterAppEvents(&events);
  LoadLanguageModule(platform::CurrentModule());
  return HostApp_IsUiSuppressed() || AddSummarizeCommand();
}

int PluginUnload() {
  RemoveSummarizeCommand();
  ClearSummaryFolder();
  ReleaseLanguageModule();
  return true;
}

}  // namespace
}  // namespace summary

const host::PluginDescription host::kThisPlugin{
    .name = "VelmoInnerPluginNotewise",
    .export_tables = summary::PluginExportTables,
    .init = summary::PluginInit,
    .unload = summary::PluginUnload,
};
