#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/unique_handle.h"
#include "testbed/update_service/packages.h"
#include "testbed/update_service/setup_runs.h"
#include "testbed/update_service/update_service.h"
#include "tests/support/places.h"
#include "tests/support/win32/wait.h"
#include "updater/win32/messages.h"
#include "updater/win32/module_manager.h"

namespace updater {

// A hidden window that keeps the engine's messages and notices.
class RecordingWindow {
 public:
  struct Message {
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
  };

  RecordingWindow();

  HWND handle() const { return window_.get(); }
  // The wParam of every such message that has been sent or posted so far.
  std::vector<WPARAM> Values(UINT id);
  // Waits for a message that ends a request, download or dialog, and forgets it; its id is 0 when
  // none comes.
  Message WaitForEnd(std::chrono::milliseconds timeout = test::kPatience);
  const std::vector<std::wstring>& notices() const { return notices_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam);

  std::vector<Message> messages_;
  std::vector<std::wstring> notices_;
  platform::UniqueResource<HWND, DestroyWindow> window_;
};

// An application whose user answers from a script.
class ScriptedUser final : public UpdaterContext {
 public:
  static constexpr wchar_t kLanguagePrompt[] = L"(language prompt)";

  int ShowMessage(HWND owner, const std::wstring& text, UINT style) override;
  bool PromptLanguageDownload(HWND parent) override;

  // Gives the button for each question; without it the user presses OK.
  std::function<int()> answer;
  std::vector<std::wstring> shown;
};

// A machine with nothing installed, an editor 6.0.3.0514 whose window listens for notices, and
// folders of its own. Every test must leave the temporary folder empty.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Puts the updater where the machine's installation says the product lies, as the elevated step
  // needs it.
  void InstallUpdater() const;
  std::unique_ptr<CScrivo_ModuleManager> NewManager(const std::string& mode = "Update List",
                                                    bool skip_installed = true);
  // Writes a file, and the folders that lead to it.
  static void Put(const std::filesystem::path& file, std::string_view contents);
  // The names of everything in the folder, at any depth.
  static std::vector<std::wstring> FilesIn(const std::filesystem::path& folder);

  stand_in::UpdateService service_;
  const test::ScratchFolder root_;
  const std::filesystem::path temporary_ = root_ / "Temp";
  const std::filesystem::path product_ = root_ / "Velmo" / "Editor";
  // Where the test program lies, and the updater's language and mode files with it.
  const std::filesystem::path program_folder_;
  // Where packages are downloaded to.
  const std::filesystem::path packages_;
  RecordingWindow dialog_;
  RecordingWindow editor_;
  ScriptedUser user_;

 private:
  const std::wstring outer_temporary_;
};

}  // namespace updater
