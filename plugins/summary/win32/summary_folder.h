// The editor's temporary folder, where summaries stay until the plug-in is unloaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace summary {

// A path in that folder that is free for `name`, which ends in ".pdf". An earlier file of that
// name is deleted; when it is locked, the names ending in "0.pdf", "1.pdf" and so on are tried.
// None when the editor names no folder, since any other would be somebody else's.
std::optional<std::u16string> ClaimOutputPath(std::u16string_view name);

// Deletes the PDF files directly in the folder, as far as they can be.
void ClearSummaryFolder();

}  // namespace summary
