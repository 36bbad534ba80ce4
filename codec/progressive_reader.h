#pragma once

#include <cstdint>
#include <span>

#include "codec/error_text.h"
#include "core/byte_reader.h"
#include "core/object.h"

enum class KW_DecodeStatus : int32_t {
  kError = 0,
  kDone = 1,
  // Nothing is lost: give the remaining input again, followed by new bytes, and repeat the call.
  kNeedMoreData = 2,
};

namespace codec {

// The base of the GIF and BMP readers, which take their data in pieces. A step reads from a copy of
// `input_` and stores that back only when it has all it needs, so a short read loses nothing.
class ProgressiveReader : public CKW_Object {
 public:
  void SetInput(std::span<const uint8_t> data) { input_ = ByteReader(data); }
  std::span<const uint8_t> GetRemainingInput() const { return input_.Rest(); }

 protected:
  static constexpr char kOutOfMemory[] = "Out Of Memory";

  explicit ProgressiveReader(ErrorText& error) : error_(error) {}
  ~ProgressiveReader() = default;

  KW_DecodeStatus Fail(const char* message) {
    error_.Set(message);
    return KW_DecodeStatus::kError;
  }

  ByteReader input_;

 private:
  ErrorText& error_;
};

}  // namespace codec
