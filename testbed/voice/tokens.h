// The tokens of the installed voices, and their category.
#pragma once

#include "testbed/voice/engine_object.h"

namespace voice {

platform::ComPtr<IUnknown> MakeToken(Engine& engine);
platform::ComPtr<IUnknown> MakeCategory(Engine& engine);

}  // namespace voice
