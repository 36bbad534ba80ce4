#include "core/lock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Lock, ExcludesOtherThreadsButNotItsHolder) {
  const CKW_LockObject owner;
  int count = 0;
  {
    std::vector<std::jthread> threads;
    while (threads.size() < 4) {
      threads.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
          const CKW_ScopedLock outer(owner);
          const int seen = count;
          { const CKW_ScopedLock inner(owner); }
          const CKW_ScopedLock none(nullptr);
          std::this_thread::yield();
          count = seen + 1;
        }
      });
    }
  }
  EXPECT_EQ(count, 200);
}

}  // namespace
