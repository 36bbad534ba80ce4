#include "viewer/win32/viewer_app.h"

#include "codec/pdf_module_manager.h"
#include "graphics/graphics_module.h"
#include "platform/desktop_user.h"
#include "platform/paths.h"
#include "viewer/win32/agreement_dialog.h"
#include "viewer/win32/filter_registration.h"

namespace viewer {
namespace {

// The viewer lies in a subfolder of the product's.
std::wstring ProductFolder() {
  return platform::GetParentDirectory(platform::GetParentDirectory(platform::GetModulePath()));
}

}  // namespace

CPactglass_ExeApp::~CPactglass_ExeApp() {
  CCodec_ModuleManager::Destroy(std::move(codec_modules_));
  CPDF_ModuleManager::Destroy();
  KW_DestroyGraphicsModule();
}

bool CPactglass_ExeApp::InitInstance() {
  const CommandLine command_line = ParseCommandLine(arguments_);
  // The dialog shows what its command line names (a document in the browser control, whose
  // windows lead to the files and programs of the machine, and a language file) and, with an
  // administrator's rights above a desktop whose user has fewer, would let that user choose what
  // an administrator's process opens and runs. Such a start is given to the desktop's user, before
  // anything that it names is opened; the agreement then counts as not accepted here.
  if (!command_line.register_filter && platform::GiveWorkToDesktopUser(arguments_)) return false;

  RegisterApplicationRestart(arguments_.c_str(), 0);
  if (command_line.register_filter) {
    RegisterFilter();
  } else {
    CreateModules();
    set_exit_code(AskForAgreement(command_line) ? 1 : 0);
  }
  return false;
}

void CPactglass_ExeApp::CreateModules() {
  codec_modules_ = CCodec_ModuleManager::Create();
  KW_CreateGraphicsModule();
  if (auto* graphics = KW_GetGraphicsModule()) graphics->codec_modules = codec_modules_.get();
  CPDF_ModuleManager::Create();
  if (auto* pdf = CPDF_ModuleManager::Get()) pdf->codec_modules = codec_modules_.get();
}

bool CPactglass_ExeApp::AskForAgreement(const CommandLine& command_line) {
  CBL_Language language;
  language.LoadLanguageFile(command_line.language_path);

  std::wstring license_path = command_line.license_path;
  if (license_path.empty()) {
    license_path = platform::JoinPath(ProductFolder(), L"license\\license.htm");
  }

  const ui::DialogClass dialog_class(L"VELMO_ULA");
  return CPactglass_ExeDlg(language, license_path).DoModal() == IDOK;
}

}  // namespace viewer
