#pragma once

#include <memory>
#include <string>
#include <utility>

#include "codec/module_manager.h"
#include "ui/application.h"
#include "viewer/command_line.h"

namespace viewer {

// Runs the agreement dialog or, as the elevated copy that the dialog starts, registers the filter.
class CPactglass_ExeApp : public ui::Application {
 public:
  explicit CPactglass_ExeApp(std::wstring arguments) : arguments_(std::move(arguments)) {}
  ~CPactglass_ExeApp() override;

 private:
  bool InitInstance() override;
  void CreateModules();
  bool AskForAgreement(const CommandLine& command_line);

  const std::wstring arguments_;
  std::unique_ptr<CCodec_ModuleManager> codec_modules_;
};

}  // namespace viewer
