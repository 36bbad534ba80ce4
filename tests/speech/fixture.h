// The real Speech library in the stand-in editor, with the stand-in voice.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "testbed/editor/win32/windows_editor.h"
#include "testbed/voice/engine.h"

namespace voice {
void PrintTo(const Manner& manner, std::ostream* out);
}

namespace speech_test {

enum class Ui { kRibbon, kMenu, kToolbar };

// A command's names.
struct Name {
  const char* classic;
  const char* ribbon;
};
inline constexpr Name kPage{"Read this page", "View_Read_CurrentPage"};
inline constexpr Name kDocument{"Read this doc", "View_Read_Document"};
inline constexpr Name kStop{"Stop", "View_Read_Stop"};
inline constexpr Name kRateUp{"Rate up", "View_Read_RateUp"};
inline constexpr Name kRateDown{"Rate down", "View_Read_RateDown"};
inline constexpr Name kVolumeUp{nullptr, "View_Read_VolumeUp"};
inline constexpr Name kVolumeDown{nullptr, "View_Read_VolumeDown"};

// What a read command stands for.
enum class Face { kIdle, kPause, kResume };

// The markup for a text at an engine pitch.
std::wstring Pitched(const std::wstring& text, int pitch = 0);

// Every test ends by unloading the plug-in, and fails if that leaves a host handle, a COM
// reference, a window or a running voice behind.
class SpeechTest : public testing::Test {
 protected:
  void TearDown() override;

  // Loads the plug-in; commands are then found in that part of the interface.
  void Load(Ui ui = Ui::kRibbon);
  // Opens ten pages with the texts "Page 1" to "Page 10", showing the given one.
  editor::DocumentWindow& OpenTenPages(int shown_index = 0);

  // Throws when the command is missing.
  editor::Command& Find(Name name);
  // Clicks a command, which must be enabled, and lets the notifications arrive.
  void Click(Name name);
  void EndStream();
  std::vector<std::wstring> Spoken() const;

  // Checks every text, icon and state of both read commands, and whether Stop is enabled.
  void ExpectFaces(Face page, Face document);
  void ExpectStopped();

  platform::ComApartment apartment_;
  std::optional<voice::Engine> engine_{std::in_place};
  editor::WindowsEditor editor_;
  editor::PluginLibrary* library_ = nullptr;
  Ui ui_ = Ui::kRibbon;

 private:
  struct Look;
  void ExpectLook(Name name, const Look& look, Face face);
};

}  // namespace speech_test
