#pragma once

#include <memory>

namespace codec {

template <auto kRelease>
struct Releaser {
  void operator()(auto* object) const { kRelease(object); }
};

// Owns an object of a C library that is let go with `kRelease`.
template <class T, auto kRelease>
using Owned = std::unique_ptr<T, Releaser<kRelease>>;

}  // namespace codec
