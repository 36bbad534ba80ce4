#include "updater/step_protocol.h"

namespace updater {
namespace {

// Longer than any module name or setting that the service gives.
constexpr size_t kLongestText = 260;

}  // namespace

MessageWriter EncodeInstallRequest(const InstallRequest& request) {
  const MODULEINFO& module = request.module;
  const InstallOptions& options = request.options;
  MessageWriter message(StepMessage::kInstall);
  message.Add(std::wstring_view(module.name))
      .Add(module.is_common)
      .Add(std::wstring_view(module.support_gg))
      .Add(module.toolbar_accepted)
      .Add(module.chrome_accepted)
      .Add(options.local_package)
      .Add(options.quiet)
      .Add(options.search_offer)
      .Add(options.home_page_offer)
      .Add(std::wstring_view(request.editor_language));
  return message;
}

std::optional<InstallRequest> DecodeInstallRequest(std::string_view message) {
  MessageReader reader(message);
  if (reader.kind() != StepMessage::kInstall) return std::nullopt;
  InstallRequest request;
  MODULEINFO& module = request.module;
  InstallOptions& options = request.options;
  const auto text = [&](std::wstring& field) {
    field = reader.Text(kLongestText).value_or(L"");
    return field.find(L'"') == std::wstring::npos;
  };
  const auto flag = [&](bool& field) { field = reader.Flag().value_or(false); };
  const bool quoteless = text(module.name);
  flag(module.is_common);
  const bool quoteless_gg = text(module.support_gg);
  flag(module.toolbar_accepted);
  flag(module.chrome_accepted);
  flag(options.local_package);
  flag(options.quiet);
  flag(options.search_offer);
  flag(options.home_page_offer);
  const bool quoteless_language = text(request.editor_language);
  if (!reader.AtEnd() || !quoteless || !quoteless_gg || !quoteless_language) return std::nullopt;
  return request;
}

}  // namespace updater
