#pragma once

#include <memory>

namespace codec {

// Each module declares `void DestroyHandle(T*)` beside the forward declaration of its context.
struct HandleDeleter {
  template <class T>
  void operator()(T* handle) const {
    DestroyHandle(handle);
  }
};

// Owns a context whose definition only its module sees. Dropping it does the same as handing it to
// the module's closing operation.
template <class T>
using Handle = std::unique_ptr<T, HandleDeleter>;

}  // namespace codec
