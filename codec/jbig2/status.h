#pragma once

#include <cstdint>

// Where a decoding that can pause stands.
enum class KW_Jbig2Status : int32_t {
  kFailed = -1,
  kIdle = 0,
  kDecoding = 2,
  kPaused = 3,
  kFinished = 4,
  kNoJob = 10,
};

// What came of a step of the decoder.
enum class KW_Jbig2Result : int32_t {
  kOk = 0,  // Done or paused; the status tells which.
  kEndOfPage = 2,
  kEndOfFile = 3,  // Also: there is no data at all.
  kFailed = -1,
  kTooShort = -2,
  kSyntaxError = -3,  // Also: a decoding procedure failed.
  kNotJbig2 = -4,
  kUnknownMode = -5,
  kLimitExceeded = -6,
};
