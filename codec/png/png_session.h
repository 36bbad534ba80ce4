#pragma once

#include <png.h>

#include <csetjmp>

#include "codec/dib_attribute.h"
#include "codec/error_text.h"

namespace codec::png {

inline constexpr char kOutOfMemory[] = "Not Enough Memory";

// Owns libpng's structures for one reading or writing of an image.
class Session {
 public:
  enum class Direction { kRead, kWrite };

  Session(Direction direction, ErrorText& error) : direction_(direction), error_(error) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { Close(); }

  // Makes new structures in place of any earlier ones.
  [[nodiscard]] bool Open();
  void Close();
  bool is_open() const { return png_ != nullptr; }

  // Runs calls into libpng. False when one raised an error, whose message is then in the error
  // text. The error leaves `calls` by a long jump, so nothing in it may need a destructor.
  template <class Calls>
  [[nodiscard]] bool Run(const Calls& calls) {
    if (setjmp(png_jmpbuf(png_))) return false;
    calls();
    return true;
  }

  // Records a failure that libpng has no part in, and returns false.
  bool Fail(const char* message) {
    error_.Set(message);
    return false;
  }

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

  // The resolution, time and author among the chunks read so far.
  void ReadAttributes(CKW_DIBAttribute& attribute) const;
  // Asks for correction from the file's gamma, or sRGB's if it names none. Only inside Run.
  void SetGamma(double screen_gamma);

 private:
  const Direction direction_;
  ErrorText& error_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

inline constexpr char kTimeKeyword[] = "Time";
inline constexpr char kAuthorKeyword[] = "Author";

}  // namespace codec::png
