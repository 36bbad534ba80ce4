#include "ui/worker_thread.h"

#include <process.h>

#include <utility>

#include "ui/message_loop.h"

namespace ui {
namespace {

using Job = std::function<void()>;

unsigned __stdcall RunJob(void* job) {
  const std::unique_ptr<Job> owned(static_cast<Job*>(job));
  (*owned)();
  return 0;
}

}  // namespace

bool WorkerThread::Start(Work work, int priority) {
  Join();
  stop_ = std::stop_source();
  auto job = std::make_unique<Job>(std::bind_front(std::move(work), stop_.get_token()));
  platform::UniqueHandle thread(
      reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunJob, job.get(), 0, nullptr)));
  if (!thread) return false;
  job.release();  // RunJob owns it now.
  SetThreadPriority(thread.get(), priority);
  thread_ = std::make_shared<const platform::UniqueHandle>(std::move(thread));
  return true;
}

bool WorkerThread::IsRunning() const {
  return thread_ && WaitForSingleObject(thread_->get(), 0) == WAIT_TIMEOUT;
}

void WorkerThread::Join() {
  while (IsRunning()) {
    // The copy keeps the handle open should a handler start other work during the wait.
    const auto thread = thread_;
    WaitWhilePumping(thread->get());
  }
}

void WorkerThread::StopAndJoin() {
  RequestStop();
  Join();
}

}  // namespace ui
