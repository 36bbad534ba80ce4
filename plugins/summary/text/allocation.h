#pragma once

#include <new>

namespace text {

// Runs a step that grows a container and says whether there was memory for it. The engine skips
// what it cannot store instead of throwing.
template <class Step>
bool TryToGrow(Step&& step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace text
