#pragma once

#include <unknwn.h>

namespace zerbina {

// The factory of CZerbina objects. It lives as long as the library, which a reference to it keeps
// loaded.
IClassFactory& GetClassFactory();

}  // namespace zerbina
