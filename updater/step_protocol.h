// The installation that the updater asks its elevated step for, as it travels between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "updater/module_info.h"
#include "updater/setup_command.h"
#include "updater/step_messages.h"

namespace updater {

// What the step takes from the updater's side: the module's own facts and the user's choices.
// Everything else (the product's folder, the offer switches, the installation's language) the step
// reads from the machine itself.
struct InstallRequest {
  // Only the fields that the command lines use: name, is_common, support_gg, toolbar_accepted and
  // chrome_accepted.
  MODULEINFO module;
  InstallOptions options;
  // The "langid" that the editor's user chose, which picks the installer transform.
  std::wstring editor_language;
};

MessageWriter EncodeInstallRequest(const InstallRequest& request);
// Nothing for a message that is cut off or too long, or whose texts are too long or hold a double
// quote, which could end a quoted value on a command line.
std::optional<InstallRequest> DecodeInstallRequest(std::string_view message);

}  // namespace updater
