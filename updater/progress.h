// The transfer rate and the time-remaining text of a download.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace updater {

// Measures a transfer rate over a sliding window of samples.
class CRateMeter {
 public:
  // Drops every sample; later rates are at most `cap`.
  void Reset(int cap);
  // Notes the bytes received so far at a millisecond tick count, which may wrap.
  void AddSample(uint32_t bytes, uint32_t tick);
  // Bytes per second.
  int GetRate() const;

 private:
  struct Sample {
    uint32_t bytes;
    uint32_t tick;
  };
  static constexpr size_t kMaxSamples = 20;

  std::deque<Sample> samples_;
  int cap_ = 0;
};

// Thins out progress reports, so that they cannot fill a window's message queue.
class ProgressThrottle {
 public:
  // True for a new position, and once a second for an unchanged one.
  bool ShouldReport(int position, uint32_t tick);

 private:
  int position_ = -1;
  uint32_t tick_ = 0;
};

// The rate, in bytes per second, that stands in for an unknown one.
inline constexpr int kAssumedRate = 1024;

struct TimeTexts {
  std::wstring hours;
  std::wstring minutes;
  std::wstring seconds;
  std::wstring time_remaining;
};

// For example "Time Remaining: 34 minutes 57 seconds (1.00 / 3.00 MB)". Empty when less than a
// second remains, unless `at_least_one_second` is set.
std::wstring FormatTimeRemaining(const TimeTexts& texts, uint32_t total, uint32_t received,
                                 uint32_t rate, bool at_least_one_second);

}  // namespace updater
