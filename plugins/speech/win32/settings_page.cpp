#include "plugins/speech/win32/settings_page.h"

#include <memory>

#include "plugins/host/language.h"
#include "plugins/host/operations.h"
#include "plugins/host/win32/text.h"
#include "plugins/speech/win32/speech_app.h"

namespace speech {
namespace {

bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class CDlgTTSConfig : public ui::Dialog {
 public:
  CDlgTTSConfig() : Dialog(IDD_SETTINGS_PAGE) {}

  // Saves the page's values and makes them the live ones.
  void ApplySettings() const;

 private:
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  void OnDestroy() override { voices_.clear(); }
  void OnUseDefaultVoice() const;
  void OnUseDefaultAttribute() const;

  bool IsChecked(int id) const { return Item<ui::Button>(id).IsChecked(); }
  int LevelIn(int id) const { return Item<ui::ComboBox>(id).Selection() + kLowestLevel; }
  ui::ComboBox VoiceList() const { return Item<ui::ComboBox>(IDC_VOICE); }
  void FillLevels(int id, int selected) const;
  void SelectVoice(const std::wstring& description) const;
  VoiceToken ChosenVoice() const;
  CSpeechData ReadControls(const std::wstring& token_id) const;

  std::vector<VoiceToken> voices_;
};

bool CDlgTTSConfig::OnInitDialog() {
  host::TranslateDialog(handle(), IDD_SETTINGS_PAGE);
  host::HostUI_PrepareDialog(handle());

  CSpeechData data;
  SetDefaultTokenId(data);
  CSpeechDataMgr::LoadSpeechSettings(data);
  FillLevels(IDC_VOLUME, data.levels.volume);
  FillLevels(IDC_PITCH, data.levels.pitch);
  FillLevels(IDC_RATE, data.levels.rate);
  Item<ui::Button>(IDC_DEFAULT_ATTRIBUTES).SetChecked(data.use_default_attributes);
  Item<ui::Button>(IDC_DEFAULT_VOICE).SetChecked(data.use_default_voice);
  Item<ui::Button>(IDC_READ_COMMENTS).SetChecked(data.read_comments);

  voices_ = FillVoiceList(VoiceList());
  if (voices_.empty()) return false;
  SelectVoice(host::ToWindows(data.voice));
  OnUseDefaultVoice();
  OnUseDefaultAttribute();
  return true;
}

bool CDlgTTSConfig::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return false;
  if (id == IDC_DEFAULT_VOICE) OnUseDefaultVoice();
  if (id == IDC_DEFAULT_ATTRIBUTES) OnUseDefaultAttribute();
  return true;
}

void CDlgTTSConfig::OnUseDefaultVoice() const {
  for (const int id : {IDC_VOICE_LABEL, IDC_VOICE}) Item(id).Enable(!IsChecked(IDC_DEFAULT_VOICE));
}

void CDlgTTSConfig::OnUseDefaultAttribute() const {
  for (const int id : {IDC_PITCH_LABEL, IDC_PITCH, IDC_RATE_LABEL, IDC_RATE}) {
    Item(id).Enable(!IsChecked(IDC_DEFAULT_ATTRIBUTES));
  }
}

void CDlgTTSConfig::FillLevels(int id, int selected) const {
  const auto list = Item<ui::ComboBox>(id);
  for (int level = kLowestLevel; level <= kHighestLevel; ++level) list.Add(std::to_wstring(level));
  list.Select(selected - kLowestLevel);
}

void CDlgTTSConfig::SelectVoice(const std::wstring& description) const {
  const ui::ComboBox list = VoiceList();
  for (int index = 0; index < list.Count(); ++index) {
    if (EqualIgnoringCase(list.ItemText(index), description)) return list.Select(index);
  }
}

VoiceToken CDlgTTSConfig::ChosenVoice() const {
  if (IsChecked(IDC_DEFAULT_VOICE)) return DefaultVoiceToken();
  const int selection = VoiceList().Selection();
  return selection == ui::kNoSelection ? VoiceToken() : voices_[VoiceList().ItemData(selection)];
}

CSpeechData CDlgTTSConfig::ReadControls(const std::wstring& token_id) const {
  return {
      .levels = {LevelIn(IDC_VOLUME), LevelIn(IDC_PITCH), LevelIn(IDC_RATE)},
      .read_comments = IsChecked(IDC_READ_COMMENTS),
      .use_default_voice = IsChecked(IDC_DEFAULT_VOICE),
      .use_default_attributes = IsChecked(IDC_DEFAULT_ATTRIBUTES),
      .voice = host::FromWindows(VoiceList().ItemText(VoiceList().Selection())),
      .token_id = host::FromWindows(token_id),
  };
}

void CDlgTTSConfig::ApplySettings() const {
  CSpeechApp& app = App();
  app.voice_token = ChosenVoice();
  const std::wstring token_id = TokenId(app.voice_token);
  const CSpeechData data = ReadControls(token_id);

  // An utterance that is under way can change neither its voice nor its pitch.
  const bool needs_new_start = !EqualIgnoringCase(token_id, app.GetTokenId()) ||
                               data.EffectiveLevels().pitch != app.levels.pitch;
  app.levels = data.EffectiveLevels();
  app.SetTokenId(token_id);
  if (needs_new_start) StopReading(nullptr);

  CSpeechDataMgr::SaveSpeechSettings(data);
  if (app.status.state == ReadState::kReading) {
    app.ApplyVolume();
    app.ApplyRate();
  }
}

std::unique_ptr<CDlgTTSConfig> page;

// Enter and Esc are left to the editor's dialog.
int FilterSettingsKeys(void*, void* queued) {
  MSG& message = *static_cast<MSG*>(queued);
  const bool ends_dialog =
      message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
  return !ends_dialog && ui::FilterMessage(message);
}

}  // namespace

void CreateSettingsPage(void*, host::WindowHandle parent) {
  DestroySettingsPage();
  page = std::make_unique<CDlgTTSConfig>();
  if (!page->Create(static_cast<HWND>(parent))) return page.reset();
  host::HostApp_AddPrefsPage(parent, page->handle(), host::LoadUiText(IDS_SETTINGS_PAGE).c_str());
  const host::MessageFilterRecord filter{.filter = FilterSettingsKeys};
  host::HostApp_SetMessageFilter(&filter);
}

void DestroySettingsPage() { page.reset(); }

void ApplySettingsPage() {
  if (page && page->Exists()) page->ApplySettings();
}

}  // namespace speech
