#include "plugins/speech/commands.h"

#include "plugins/host/language.h"
#include "plugins/host/operations.h"
#include "plugins/speech/ribbon_ui.h"
#include "plugins/speech/win32/speech_app.h"

namespace speech {
namespace {

using namespace host;

const Command& ActiveCommand() {
  return App().status.mode == ReadMode::kPage ? kReadPage : kReadDocument;
}

void ShowActiveCommand(void* element) {
  if (HostApp_IsRibbonMode()) {
    ShowRibbonState(static_cast<RibbonElement>(element), ActiveCommand(), App().status.state);
  } else {
    App().classic_ui.ShowState(ActiveCommand(), App().status.state);
  }
}

void ReturnToIdle() {
  if (App().status.IsStopped()) return;
  App().status.state = ReadState::kStopped;
  ShowActiveCommand(HostApp_IsRibbonMode() ? FindRibbonElement(ActiveCommand()) : nullptr);
  App().status.mode = ReadMode::kNone;
}

void Inform(int text_id) {
  HostUI_MessageBox(LoadUiText(text_id).c_str(), MB_ICONINFORMATION, nullptr, nullptr, nullptr);
}

bool MayExtractForAccessibility(HostDocument document) {
  return document && (HostDocument_GetPermissions(document) & kPermissionAccessibility);
}

void RunReadCommand(ReadMode mode, void (Reader::*start)(), void* data) {
  if (!App().HasVoices()) return Inform(IDS_NO_VOICE);
  if (!MayExtractForAccessibility(HostApp_GetActiveDocument())) return Inform(IDS_NO_PERMISSION);
  if (App().status.mode == mode) return TogglePause(data);

  ReturnToIdle();
  App().status = {mode, ReadState::kReading};
  ShowActiveCommand(data);
  (App().reader.*start)();
}

bool IsOnScale(int level) { return level >= kLowestLevel && level <= kHighestLevel; }

void StepRate(int step) {
  if (!IsOnScale(App().levels.rate + step)) return;
  App().levels.rate += step;
  App().ApplyRate();
}

void StepVolume(int step) {
  if (!IsOnScale(App().levels.volume + step)) return;
  App().levels.volume += step;
  App().ApplyVolume();
}

bool CanStepTo(int level) { return !App().status.IsStopped() && IsOnScale(level); }

}  // namespace

void ReadCurrentPage(void* data) {
  RunReadCommand(ReadMode::kPage, &Reader::ReaderStartPage, data);
}

void ReadToEnd(void* data) {
  RunReadCommand(ReadMode::kDocument, &Reader::ReaderStartDocument, data);
}

void TogglePause(void* data) {
  ReadState& state = App().status.state;
  if (state == ReadState::kReading) {
    state = ReadState::kPaused;
    App().reader.ReaderPause();
  } else {
    state = ReadState::kReading;
    App().reader.ReaderResume();
  }
  ShowActiveCommand(data);
}

void StopReading(void*) {
  ReturnToIdle();
  App().reader.ReaderStop();
}

void OnRateUp(void*) { StepRate(+1); }
void OnRateDown(void*) { StepRate(-1); }
void OnVolumeUp(void*) { StepVolume(+1); }
void OnVolumeDown(void*) { StepVolume(-1); }

int IsReadEnabled(void*) {
  const HostDocument document = HostApp_GetActiveDocument();
  return document && !IsIgnoredDocument(document);
}

int IsStopEnabled(void*) { return !App().status.IsStopped(); }
int IsRateUpEnabled(void*) { return CanStepTo(App().levels.rate + 1); }
int IsRateDownEnabled(void*) { return CanStepTo(App().levels.rate - 1); }
int IsVolumeUpEnabled(void*) { return CanStepTo(App().levels.volume + 1); }
int IsVolumeDownEnabled(void*) { return CanStepTo(App().levels.volume - 1); }

int OnCommandStateReadPage(void*) { return App().status.mode == ReadMode::kPage; }
int OnCommandStateReadDocument(void*) { return App().status.mode == ReadMode::kDocument; }
int OnCommandStateUnchecked(void*) { return 0; }

}  // namespace speech
