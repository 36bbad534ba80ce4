// Reading the documents of the update protocol. Each has a root of any name with one child element
// for each record; a text that is no XML has no records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/xml/element.h"
#include "updater/module_info.h"
#include "updater/setup_command.h"

namespace updater {

// The most bytes of an answer or a "Setup.xml", whose records can take a hundred times as many.
inline constexpr uint32_t kLongestDocument = 1 << 20;

// The root element, or null.
std::unique_ptr<CXML_ElementNode> ParseXml(std::string_view text);

// The update service's answer; nothing when it is no XML. Only the fields that the service gives
// are filled.
std::optional<std::vector<MODULEINFO>> ParseModules(std::string_view answer);

// "UpdaterInfo.xml", which counts only when it holds the text "updater_info".
std::vector<_UpdaterInfo> ParseInstalledModules(std::string_view text);

// The "Setup.xml" of a package that was unpacked into `folder`.
std::vector<_SetupInfo> ParseSetupList(std::string_view text, std::wstring_view folder);

}  // namespace updater
