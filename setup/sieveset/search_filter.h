// The registry keys through which the search services find the filter for ".pdf" files.
#pragma once

namespace sieveset {

// Registers the filter with each Office Server version whose search is switched on. Carries on
// after a failed write, and then answers false.
bool RegisterSearchFilter();

// Removes the Office Server keys that name our filter. The Shared Tools keys stay.
void RemoveSearchFilter();

}  // namespace sieveset
