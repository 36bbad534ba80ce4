#include "updater/progress.h"

#include <gtest/gtest.h>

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
