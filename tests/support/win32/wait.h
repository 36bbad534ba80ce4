#pragma once

#include <chrono>
#include <functional>

namespace test {

// Long enough for a heavily loaded machine; only a failing test waits that long.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(40);

// Polls until the condition holds; false when the time runs out. The calling thread's messages are
// dispatched meanwhile, so a window of the test can stand in for another program's.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds timeout = kPatience);

// Polls until `read` gives the expected value, and returns the last value read, for use as in
// `EXPECT_EQ(WaitForValue(read, expected), expected)`.
template <class Read, class Value>
auto WaitForValue(Read read, const Value& expected) {
  decltype(read()) last{};
  static_cast<void>(WaitUntil([&] { return (last = read()) == expected; }));
  return last;
}

}  // namespace test

// Polls until an expression has the value. Await the very thing that is then checked: another
// record of the same event may be written a moment later.
#define EXPECT_SOON(expression, ...)                                                        \
  EXPECT_EQ(test::WaitForValue([&] { return (expression); }, (__VA_ARGS__)), (__VA_ARGS__)) \
      << #expression
