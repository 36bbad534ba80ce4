// The transfer rate and the time-remaining text of a download, and the least it must move.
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

// The least that a running download must move in each window of time. One that moves less has
// stalled, however often a byte still arrives.
struct TransferFloor {
  uint64_t bytes = 1024;
  uint64_t window_ms = 30000;
};

// Judges a transfer by its floor, one window after the other, on a clock of milliseconds.
class StallWatch {
 public:
  explicit StallWatch(TransferFloor floor) : floor_(floor) {}
  // Begins a window with `received` bytes so far: at the start, and after a pause, which does not
  // count against the transfer.
  void Restart(uint64_t received, uint64_t now);
  // False once a whole window has passed in which less than the floor arrived.
  bool KeepsUp(uint64_t received, uint64_t now);

 private:
  TransferFloor floor_;
  uint64_t window_start_ = 0;
  uint64_t received_at_start_ = 0;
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
