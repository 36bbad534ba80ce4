#pragma once

#include "platform/com_ptr.h"

namespace zerbina {

// A factory of CZerbina objects. Like them, it keeps the library loaded.
platform::ComPtr<IClassFactory> CreateClassFactory();

}  // namespace zerbina
