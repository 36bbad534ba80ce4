// Notewise's life in the editor.
#include <type_traits>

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

// The table holds its entries as untyped functions, so only the entry's own declaration shows how
// the editor calls it: as a plain C function of the document, a buffer for the path and its length.
static_assert(sizeof(char16_t) == sizeof(wchar_t));
static_assert(
    std::is_same_v<decltype(&MakePrintSummary), int(__cdecl*)(PdfDocument, char16_t*, int*)>);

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
