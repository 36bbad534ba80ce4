// The plug-in's life in the editor, and its answers to the editor's events.
#include "platform/resources.h"
#include "plugins/host/entry.h"
#include "plugins/host/language.h"
#include "plugins/host/operations.h"
#include "plugins/speech/ribbon_ui.h"
#include "plugins/speech/win32/settings_page.h"
#include "plugins/speech/win32/speech_app.h"

namespace speech {
namespace {

using namespace host;

// A reading that is under way keeps its state and the levels that its commands have set.
void ResetReadingState() {
  if (App().status.IsStopped() && App().HasVoices()) App().LoadLiveSettings();
}

void OnDocumentActivated(void*, HostDocument document) {
  if (IsIgnoredDocument(document)) return;
  if (document != App().document) StopReading(nullptr);
  ResetReadingState();
  App().document = document;
}

void StopIfReadingDocument(void*, HostDocument document) {
  if (IsIgnoredDocument(document)) return;
  if (document == App().document) StopReading(nullptr);
  ResetReadingState();
}

void OnDocumentClosed(void*, HostDocument document) {
  if (IsIgnoredDocument(document) || document != App().document) return;
  StopReading(nullptr);
  App().document = nullptr;
}

void OnAppEvent(int event) {
  if (event == kAppEventPause && App().status.state == ReadState::kReading) TogglePause(nullptr);
}

void OnLanguageChanged() {
  SelectCurrentLanguage();
  if (HostApp_IsRibbonMode()) {
    RelabelRibbon(App().status);
  } else {
    App().classic_ui.Relabel(App().status);
  }
}

void CreatePluginUi() {
  const PrefsPageRecord page{
      .create = CreateSettingsPage, .destroy = DestroySettingsPage, .apply = ApplySettingsPage};
  if (!HostApp_RegisterPrefsPage(&page)) return;
  if (HostApp_IsRibbonMode()) {
    BuildRibbon();
  } else {
    App().classic_ui.Build();
  }
}

int PluginNoOpProc() { return 1; }

int PluginInit() {
  LoadLanguageModule(platform::CurrentModule());
  const DocEventRecord doc_events{.on_activated = OnDocumentActivated,
                                  .on_deactivated = StopIfReadingDocument,
                                  .on_closed = OnDocumentClosed};
  if (!HostApp_RegisterDocEvents(&doc_events)) return 0;
  CreatePluginUi();
  const AppEventRecord app_events{.on_language_changed = OnLanguageChanged, .on_event = OnAppEvent};
  HostApp_RegisterAppEvents(&app_events);
  return 1;
}

// Leaves the library's statics nothing to release, which under the loader's lock would be unsafe.
int PluginUnload() {
  StopReading(nullptr);
  DestroySettingsPage();
  App().voice_token.reset();
  ReleaseLanguageModule();
  if (!HostApp_IsRibbonMode()) App().classic_ui.Remove();
  App().reader.DestroyNotificationWindow();
  return 1;
}

}  // namespace
}  // namespace speech

const host::PluginDescription host::kThisPlugin{
    .name = "VelmoInnerPluginReadOutLoud",
    .export_tables = speech::PluginNoOpProc,
    .second_load = speech::PluginNoOpProc,
    .init = speech::PluginInit,
    .unload = speech::PluginUnload,
};
