#include "updater/progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace updater {
namespace {

TEST(RateMeter, DoublesAShortIntervalAndObeysItsCap) {
  CRateMeter meter;
  for (const auto& [cap, rate] : {std::pair{1048576, 62500}, {1000, 1000}, {0, 0}}) {
    meter.Reset(cap);
    meter.AddSample(5000, 0xFFFFFF00);
    meter.AddSample(105000, 0xFFFFFF00 + 400);
    EXPECT_EQ(meter.GetRate(), rate);
  }
}

TEST(RateMeter, ForgetsAllButTheLastTwentySamples) {
  CRateMeter meter;
  meter.Reset(1000000);
  meter.AddSample(0, 0);
  EXPECT_EQ(meter.GetRate(), 0);
  for (uint32_t second = 1; second <= 20; ++second) {
    meter.AddSample(500000 + 300 * second, 1000 * second);
    EXPECT_EQ(meter.GetRate() == 300, second == 20);
  }
}

// With the floor that downloads get unless told otherwise: a kilobyte in half a minute.
TEST(StallWatch, EndsATransferThatMovesLessThanTheFloorInAWholeWindow) {
  const TransferFloor floor;
  // Each case is a run of {time, bytes so far} samples; only its last one falls short.
  const struct {
    const char* name;
    std::vector<std::pair<uint64_t, uint64_t>> samples;
  } cases[] = {
      {"one byte every five seconds", {{5000, 1}, {10000, 2}, {25000, 5}, {30000, 6}}},
      {"the floor, then a window short of it", {{29999, 0}, {30000, 1024}, {60000, 2047}}},
      {"a burst, then nothing", {{100, 1 << 20}, {30100, 1 << 20}, {60100, (1 << 20) + 10}}},
  };
  for (const auto& [name, samples] : cases) {
    SCOPED_TRACE(name);
    StallWatch watch(floor);
    watch.Restart(0, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
      EXPECT_EQ(watch.KeepsUp(samples[i].second, samples[i].first), i + 1 < samples.size());
    }
  }
}

TEST(StallWatch, DoesNotCountAPause) {
  StallWatch watch({.bytes = 1024, .window_ms = 30000});
  watch.Restart(5000, 0);
  EXPECT_TRUE(watch.KeepsUp(5000, 20000));
  // Paused for ten minutes.
  watch.Restart(5000, 620000);
  EXPECT_TRUE(watch.KeepsUp(5100, 640000));
  EXPECT_FALSE(watch.KeepsUp(5100, 650000));
}

TEST(TimeRemaining, LeavesOutTheLeadingUnitsThatAreZero) {
  constexpr uint32_t kMegabyte = 1 << 20;
  const TimeTexts texts{L"h", L"m", L"s", L"Left:"};
  const struct {
    uint32_t received, rate;
    bool at_least_one;
    const wchar_t* text;
  } cases[] = {
      {kMegabyte, 1000, false, L"Left: 34 m 57 s (1.00 / 3.00 MB)"},
      {kMegabyte, 582, false, L"Left: 1 h 0 m 3 s (1.00 / 3.00 MB)"},
      {3 * kMegabyte - 5120, 0, false, L"Left: 5 s (3.00 / 3.00 MB)"},
      {3 * kMegabyte, 1000, true, L"Left: 1 s (3.00 / 3.00 MB)"},
      {3 * kMegabyte, 1000, false, L""},
      {4 * kMegabyte, 1000, true, L"Left: 1 s (3.00 / 3.00 MB)"},
  };
  for (const auto& [received, rate, at_least_one, text] : cases) {
    EXPECT_EQ(FormatTimeRemaining(texts, 3 * kMegabyte, received, rate, at_least_one), text);
  }
}

}  // namespace
}  // namespace updater
