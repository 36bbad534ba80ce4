// The pipe between the updater, which serves it as the user, and its elevated step, which opens it
// as administrator. Messages are framed by their length.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "updater/step_messages.h"

namespace updater {

class StepChannel {
 public:
  // The updater's end: a new pipe, named by a number, that only the system and administrators can
  // open, and only from this machine. Empty on failure.
  static StepChannel Serve();
  // The step's end, opened by the pipe's number so that no other object can be named. It is opened
  // for identification only, so that whoever serves it cannot act as the administrator. Empty
  // when it cannot be opened or is no pipe.
  static StepChannel Open(uint32_t number);
  // An end that this process has inherited, given by the handle's value; empty when that is no
  // pipe.
  static StepChannel Adopt(uintptr_t handle);

  explicit operator bool() const { return static_cast<bool>(pipe_); }
  uint32_t number() const { return number_; }
  HANDLE handle() const { return pipe_.get(); }

  // On the updater's end: waits until the step has opened the pipe, or `process` has ended first.
  bool WaitForStep(HANDLE process);

  bool Send(const MessageWriter& message);
  // Empty, which no message is, when the other end has gone or sent a message that is too long.
  std::string Receive();

 private:
  StepChannel(platform::UniqueHandle pipe, uint32_t number, bool overlapped);
  bool Transfer(void* bytes, DWORD size, bool write);

  platform::UniqueHandle pipe_;
  uint32_t number_ = 0;
  // The updater's end waits on events, so that it can wait for the step's process at once.
  bool overlapped_ = false;
  platform::UniqueHandle event_;
};

}  // namespace updater
