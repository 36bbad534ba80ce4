/*
 * Checks how the scanline decoder base class turns requests for rows into restarts and sequential
 * decoding. A small decoder logs each restart and row it is asked for, and reading a row also
 * empties that log, so each expectation shows the work done since the log was last taken. The
 * tests cover forward and backward reads, the row cache, seeking in slices and failed restarts.
 */
#include "codec/scanline_decoder.h"

#include <string>
#include <utility>

#include "tests/codec/codec_test.h"
#include "tests/support/allocation_probe.h"

namespace test {
namespace {

// Each row holds its own number. The log has an R for each restart and a digit for each row
// decoded.
class LoggingDecoder : public CCodec_ScanlineDecoder {
 public:
  LoggingDecoder() { ApplyOutputSize(1, 10); }

  // The row's number, or -1, and the work that it took.
  std::pair<int, std::string> Read(int32_t line) {
    // The row must be fetched before the log is taken, since fetching is what fills the log.
    const uint8_t* row = GetRowData(line);
    return {row ? *row : -1, TakeLog()};
  }
  std::string TakeLog() { return std::exchange(log_, {}); }

  bool can_restart = true;

 private:
  bool Restart() override {
    log_ += 'R';
    next_ = 0;
    return can_restart;
  }
  const uint8_t* DecodeNextRow() override {
    log_ += std::to_string(row_ = next_++);
    return &row_;
  }
  void ApplyOutputSize(int32_t width, int32_t height) override {
    set_layout({width, height, 1, 8, 1});
  }

  std::string log_;
  uint8_t next_ = 0;
  uint8_t row_ = 0;
};

using testing::Pair;

TEST(ScanlineDecoder, DecodesOnlyWhatARequestNeeds) {
  LoggingDecoder decoder;
  EXPECT_THAT(decoder.Read(2), Pair(2, "R012"));
  EXPECT_THAT(decoder.Read(2), Pair(2, ""));
  EXPECT_THAT(decoder.Read(5), Pair(5, "345"));
  // Row 4 lies behind the current row 5 and nothing is cached yet, so decoding starts over from
  // row 0.
  EXPECT_THAT(decoder.Read(4), Pair(4, "R01234"));
  for (const int32_t outside : {-1, -2, 10, INT32_MAX}) {
    EXPECT_FALSE(decoder.SeekRow(outside, nullptr));
    EXPECT_THAT(decoder.Read(outside), Pair(-1, ""));
  }
}

TEST(ScanlineDecoder, CachesRowsUntilTheSizeChanges) {
  LoggingDecoder decoder;
  // Setting a size turns the cache on, even when the size is the same as before.
  decoder.SetOutputSize(1, 10);
  EXPECT_THAT(decoder.Read(5), Pair(5, "R012345"));
  // The signs are ignored, so 1 by 10 is unchanged and row 3 still comes from the cache.
  decoder.SetOutputSize(-1, -10);
  EXPECT_THAT(decoder.Read(3), Pair(3, ""));
  decoder.SetOutputSize(1, 9);
  // The new height drops the cached rows but not the decoding position: row 5 was last, so row 6
  // follows without a restart.
  EXPECT_THAT(decoder.Read(6), Pair(6, "6"));
  EXPECT_THAT(decoder.Read(3), Pair(3, "R0123"));
  EXPECT_THAT(decoder.Read(1), Pair(1, ""));
  decoder.FreeRowCache();
  EXPECT_THAT(decoder.Read(1), Pair(1, "R01"));

  AllocationProbe probe;
  // The cache cannot be allocated now. Reading goes on without it, so going back to row 0 costs a
  // restart.
  probe.FailAt(0);
  decoder.SetOutputSize(1, 10);
  EXPECT_THAT(decoder.Read(2), Pair(2, "2"));
  EXPECT_THAT(decoder.Read(0), Pair(0, "R0"));
}

TEST(ScanlineDecoder, SeeksInSlices) {
  struct : IKW_PauseCheck {
    bool ShouldPause() override { return true; }
  } always;
  LoggingDecoder decoder;
  EXPECT_FALSE(decoder.SeekRow(0, &always));
  EXPECT_EQ(decoder.TakeLog(), "R");
  // True means that work remains. Each slice decodes one row, and the call after row 2 returns
  // false because row 3 itself is left to the read.
  for (const char* slice : {"0", "1", "2"}) {
    EXPECT_TRUE(decoder.SeekRow(3, &always));
    EXPECT_EQ(decoder.TakeLog(), slice);
  }
  EXPECT_FALSE(decoder.SeekRow(3, &always));
  EXPECT_THAT(decoder.Read(3), Pair(3, "3"));
}

TEST(ScanlineDecoder, DecodesNothingAfterAFailedRestart) {
  LoggingDecoder decoder;
  decoder.Read(5);
  decoder.can_restart = false;
  EXPECT_FALSE(decoder.SeekRow(2, nullptr));
  // The first R comes from the failed seek, whose log was not taken. Row 5 was current before, but
  // the failed restart has made it unavailable.
  EXPECT_THAT(decoder.Read(5), Pair(-1, "RR"));
  decoder.can_restart = true;
  EXPECT_THAT(decoder.Read(1), Pair(1, "R01"));
}

}  // namespace
}  // namespace test
