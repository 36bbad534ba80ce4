#pragma once

#include <string>

namespace updater {

// The address behind a "details" link: the link service's redirection for this customer, who is
// registered first if need be, or else the version history page. Blocks for up to two requests.
std::wstring BuildDetailsLink(const std::wstring& title, int button_id,
                              const std::wstring& editor_version);

}  // namespace updater
