/*
 * Prepares a machine without the product for the engine's tests and records what the engine does
 * to its windows and its user. EngineTest empties the product's registry keys, the fixed folders
 * and the recorded setup runs, moves the temporary folder into a scratch folder, and gives the
 * engine a ScriptedUser as its context. What the engine sends to a window ends in
 * RecordingWindow::Procedure, which sorts it into notices and numbered messages for the tests to
 * read. The windows belong to the test's thread, so posted messages are recorded only while that
 * thread pumps its queue.
 */
#include "tests/updater/win32/engine_fixture.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>

#include "platform/paths.h"
#include "platform/registry_key.h"
#include "tests/support/win32/registry.h"
#include "updater/product_names.h"
#include "updater/win32/interface_language.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

// Ids that WaitForEnd takes out of the record. Others, such as kMsgInstallPhase, stay in messages_
// and can be counted again later.
constexpr UINT kEnds[] = {kMsgModuleListReady, kMsgEmptyAnswer, kMsgDownloadFinished,
                          kMsgDownloadFailed, kMsgCloseDialog};

void ForgetProductKeys() {
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    for (const REGSAM view : test::kRegistryViews) {
      test::DeleteKeyTree(root, L"Software\\Velmo Software", view);
    }
  }
}

}  // namespace

// The user data is set before the procedure, because Procedure follows that pointer as soon as a
// message it records comes in. The window keeps this object's address, so the object must not
// move. As window_ is the last member, it is destroyed first, while both lists still exist.
RecordingWindow::RecordingWindow()
    : window_(
          CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {
  SetWindowLongPtrW(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
}

std::vector<WPARAM> RecordingWindow::Values(UINT id) {
  // A posted message reaches Procedure only when it is dispatched, so the queue is emptied before
  // the record is read.
  for (MSG message; PeekMessageW(&message, handle(), 0, 0, PM_REMOVE);) DispatchMessageW(&message);
  std::vector<WPARAM> values;
  for (const Message& message : messages_) {
    if (message.id == id) values.push_back(message.wparam);
  }
  return values;
}

RecordingWindow::Message RecordingWindow::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto find_end = [this] {
    return std::ranges::find_first_of(messages_, kEnds, {}, &Message::id);
  };
  if (!test::WaitUntil([&] { return find_end() != messages_.end(); }, timeout)) return {};
  // The search runs again after the wait, since messages_ may have grown and moved meanwhile. Only
  // the earliest end is erased, so a second call finds the next one.
  const Message end = *find_end();
  messages_.erase(find_end());
  return end;
}

LRESULT CALLBACK RecordingWindow::Procedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  auto* const self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (id == WM_COPYDATA) {
    const auto* const data = reinterpret_cast<COPYDATASTRUCT*>(lparam);
    // cbData counts bytes, the view counts characters: three letters and the final NUL are 8
    // bytes, so 4 characters, of which 3 are kept. The text is copied because the sender's memory
    // is valid only during this message.
    const std::wstring_view text(static_cast<wchar_t*>(data->lpData),
                                 data->cbData / sizeof(wchar_t));
    EXPECT_TRUE(text.ends_with(L'\0'));
    self->notices_.emplace_back(text.substr(0, text.size() - 1));
  } else if (id >= WM_USER) {
    self->messages_.push_back({id, wparam, lparam});
  }
  return DefWindowProcW(window, id, wparam, lparam);
}

int ScriptedUser::ShowMessage(HWND, const std::wstring& text, UINT) {
  // The text is recorded before the script is asked, so an answer can count the question it is
  // answering.
  shown.push_back(text);
  return answer ? answer() : IDOK;
}

bool ScriptedUser::PromptLanguageDownload(HWND parent) {
  return ShowMessage(parent, kLanguagePrompt, MB_OKCANCEL) == IDOK;
}

// The initialiser of outer_temporary_ runs before the body changes TMP, which is what lets the
// destructor put the earlier folder back.
EngineTest::EngineTest()
    : program_folder_(fs::path(platform::GetModulePath()).parent_path()),
      packages_(platform::GetShellFolder(CSIDL_APPDATA) + L"\\Velmo Software\\Addon\\Install"),
      outer_temporary_(platform::GetTempFolder()) {
  fs::create_directories(temporary_);
  fs::create_directories(product_);
  // These places are not in the scratch folder, so files there would pass from one test to the
  // next.
  for (const fs::path& left :
       {packages_, program_folder_ / "lang", program_folder_ / "VelmoUpdateMode.ini"}) {
    fs::remove_all(left);
  }
  SetEnvironmentVariableW(L"TMP", temporary_.c_str());
  ForgetProductKeys();
  stand_in::ForgetSetupRuns();
  SelectLanguage(false, language::kBuiltIn);

  user_.command_info().ParseText(L"-version 6.0.3.0514 -scrivopath \"" + product_.native() + L'"');
  user_.set_editor_version(user_.command_info().GetVersion());
  user_.set_main_window(dialog_.handle());
  user_.AddNotifyWindow(editor_.handle());
}

void EngineTest::InstallUpdater() const {
  // Overwriting allows a second call, which a test needs after it has taken the updater away. The
  // key goes to the 32-bit registry view whatever the bitness of the test program.
  fs::copy_file(test::BinFolder() / kUpdaterProgram, product_ / kUpdaterProgram,
                fs::copy_options::overwrite_existing);
  // As the installer package writes it, with a final backslash.
  platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, kEditorKey, KEY_WRITE | KEY_WOW64_32KEY)
      .WriteString(kInstallPathValue, product_.native() + L'\\');
}

// Members of a derived fixture, such as its manager, are gone by now while root_ still exists, so
// the check sees what remains after the engine's end.
EngineTest::~EngineTest() {
  EXPECT_THAT(FilesIn(temporary_), testing::IsEmpty());
  SetEnvironmentVariableW(L"TMP", outer_temporary_.c_str());
}

std::unique_ptr<CScrivo_ModuleManager> EngineTest::NewManager(const std::string& mode,
                                                              bool skip_installed) {
  return std::make_unique<CScrivo_ModuleManager>(user_, mode, skip_installed, dialog_.handle());
}

void EngineTest::Put(const fs::path& file, std::string_view contents) {
  fs::create_directories(file.parent_path());
  test::WriteBytes(file, contents);
}

std::vector<std::wstring> EngineTest::FilesIn(const fs::path& folder) {
  std::vector<std::wstring> names;
  // With an error code, a folder that does not exist gives no entries instead of an exception, so
  // it counts as empty. Names of subfolders are in the result too, without their paths.
  std::error_code missing;
  for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
    names.push_back(entry.path().filename());
  }
  return names;
}

}  // namespace updater
