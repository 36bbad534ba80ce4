#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <stop_token>

#include "platform/unique_handle.h"

namespace ui {

// A thread that works for a window. It is asked to stop and waited for, never terminated, and the
// wait dispatches messages, so the work may send to the window or show boxes that it owns.
class WorkerThread {
 public:
  using Work = std::function<void(std::stop_token)>;

  WorkerThread() = default;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;
  ~WorkerThread() { StopAndJoin(); }

  // Waits for earlier work to end, then starts the new one. False when no thread could be made.
  bool Start(Work work, int priority = THREAD_PRIORITY_NORMAL);
  bool IsRunning() const;
  void RequestStop() { stop_.request_stop(); }
  // Handlers run during the wait, and may themselves call any operation of this object.
  void Join();
  void StopAndJoin();

 private:
  std::shared_ptr<const platform::UniqueHandle> thread_;
  std::stop_source stop_;
};

}  // namespace ui
