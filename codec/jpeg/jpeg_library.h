#pragma once

#include <csetjmp>
#include <cstdio>

// The library's header needs FILE and size_t.
#include <jpeglib.h>

namespace codec::jpeg {

// The library's error manager, made silent and made to return to the caller.
class ErrorTrap : public jpeg_error_mgr {
 public:
  ErrorTrap();

  // Runs calls into the library. False when one failed. A failure leaves `calls` by a long jump, so
  // nothing in it may need a destructor.
  template <class Calls>
  [[nodiscard]] bool Run(const Calls& calls) {
    if (setjmp(target_)) return false;
    calls();
    return true;
  }

  // Fails the call in progress.
  [[noreturn]] void Raise() { std::longjmp(target_, -1); }

 private:
  std::jmp_buf target_;
};

}  // namespace codec::jpeg
