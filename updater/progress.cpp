#include "updater/progress.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace updater {
namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kSecondsPerMinute = 60;
constexpr uint32_t kSecondsPerHour = 3600;

double Megabytes(uint32_t bytes) { return static_cast<float>(bytes) / 1024 / 1024; }

}  // namespace

void CRateMeter::Reset(int cap) {
  samples_.clear();
  cap_ = cap;
}

void CRateMeter::AddSample(uint32_t bytes, uint32_t tick) {
  samples_.push_back({bytes, tick});
  if (samples_.size() > kMaxSamples) samples_.pop_front();
}

int CRateMeter::GetRate() const {
  if (samples_.empty()) return 0;
  uint32_t elapsed = samples_.back().tick - samples_.front().tick;
  if (elapsed == 0) elapsed = kMillisecondsPerSecond;
  while (elapsed < kMillisecondsPerSecond) elapsed *= 2;
  const int64_t bytes = samples_.back().bytes - samples_.front().bytes;
  return static_cast<int>(std::min<int64_t>(bytes * kMillisecondsPerSecond / elapsed, cap_));
}

void StallWatch::Restart(uint64_t received, uint64_t now) {
  window_start_ = now;
  received_at_start_ = received;
}

bool StallWatch::KeepsUp(uint64_t received, uint64_t now) {
  if (now - window_start_ < floor_.window_ms) return true;
  if (received - received_at_start_ < floor_.bytes) return false;
  Restart(received, now);
  return true;
}

bool ProgressThrottle::ShouldReport(int position, uint32_t tick) {
  if (position == position_ && tick - tick_ < kMillisecondsPerSecond) return false;
  position_ = position;
  tick_ = tick;
  return true;
}

std::wstring FormatTimeRemaining(const TimeTexts& texts, uint32_t total, uint32_t received,
                                 uint32_t rate, bool at_least_one_second) {
  // The total is the service's claim, which the package may exceed.
  received = std::min(received, total);
  uint32_t left = (total - received) / (rate != 0 ? rate : kAssumedRate);
  if (left == 0 && !at_least_one_second) return {};
  left = std::max<uint32_t>(left, 1);

  std::wstring text = texts.time_remaining;
  const auto append = [&text](uint32_t count, const std::wstring& unit) {
    text += L' ' + std::to_wstring(count) + L' ' + unit;
  };
  if (left >= kSecondsPerHour) append(left / kSecondsPerHour, texts.hours);
  if (left >= kSecondsPerMinute) append(left % kSecondsPerHour / kSecondsPerMinute, texts.minutes);
  append(left % kSecondsPerMinute, texts.seconds);

  wchar_t amounts[64];
  std::swprintf(amounts, std::size(amounts), L" (%.2f / %.2f MB)", Megabytes(received),
                Megabytes(total));
  return text + amounts;
}

}  // namespace updater
