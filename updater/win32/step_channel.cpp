#include "updater/win32/step_channel.h"

#include <sddl.h>

#include <string_view>

#include "platform/unique_handle.h"

namespace updater {
namespace {

constexpr wchar_t kPipePrefix[] = L"\\\\.\\pipe\\Velmo TesseloPDF Updater step ";
// The system and administrators only; nothing inherited.
constexpr wchar_t kPipeRights[] = L"D:P(A;;GA;;;SY)(A;;GA;;;BA)";
constexpr DWORD kBufferSize = 64 << 10;
constexpr int kNameAttempts = 16;

std::wstring PipeName(uint32_t number) { return kPipePrefix + std::to_wstring(number); }

// Unpredictable enough that no one else takes the name first by chance.
uint32_t NewNumber(int attempt) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<uint32_t>(now.QuadPart * 2654435761u) ^ (GetCurrentProcessId() << 8) ^
         static_cast<uint32_t>(attempt);
}

}  // namespace

StepChannel::StepChannel(platform::UniqueHandle pipe, uint32_t number, bool overlapped)
    : pipe_(std::move(pipe)), number_(number), overlapped_(overlapped) {
  if (overlapped_) event_.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (overlapped_ && !event_) pipe_.reset();
}

StepChannel StepChannel::Serve() {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kPipeRights, SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return StepChannel({}, 0, false);
  }
  const platform::UniqueLocalMemory<void> owned(descriptor);
  SECURITY_ATTRIBUTES attributes{.nLength = sizeof(attributes), .lpSecurityDescriptor = descriptor};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const uint32_t number = NewNumber(attempt);
    // The first instance, so that a pipe that someone else made under the name is never served.
    platform::UniqueHandle pipe(CreateNamedPipeW(
        PipeName(number).c_str(),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
        kBufferSize, kBufferSize, 0, &attributes));
    if (pipe) return StepChannel(std::move(pipe), number, true);
  }
  return StepChannel({}, 0, false);
}

StepChannel StepChannel::Open(uint32_t number) {
  platform::UniqueHandle pipe(
      CreateFileW(PipeName(number).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                  SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
  // Whatever else the name might lead to is never written to.
  if (pipe && GetFileType(pipe.get()) != FILE_TYPE_PIPE) pipe.reset();
  return StepChannel(std::move(pipe), number, false);
}

StepChannel StepChannel::Adopt(uintptr_t handle) {
  platform::UniqueHandle pipe(reinterpret_cast<HANDLE>(handle));
  DWORD flags = 0;
  if (!pipe || !GetHandleInformation(pipe.get(), &flags) ||
      GetFileType(pipe.get()) != FILE_TYPE_PIPE) {
    (void)pipe.release();  // not ours to close
  }
  return StepChannel(std::move(pipe), 0, false);
}

bool StepChannel::WaitForStep(HANDLE process) {
  OVERLAPPED overlapped{.hEvent = event_.get()};
  if (ConnectNamedPipe(pipe_.get(), &overlapped)) return true;
  switch (GetLastError()) {
    case ERROR_PIPE_CONNECTED:
      return true;
    case ERROR_IO_PENDING:
      break;
    default:
      return false;
  }
  const HANDLE events[] = {event_.get(), process};
  const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
  DWORD transferred = 0;
  if (woken == WAIT_OBJECT_0) {
    return GetOverlappedResult(pipe_.get(), &overlapped, &transferred, FALSE);
  }
  CancelIoEx(pipe_.get(), &overlapped);
  // The step may have opened the pipe just before its first process ended.
  return GetOverlappedResult(pipe_.get(), &overlapped, &transferred, TRUE);
}

bool StepChannel::Transfer(void* bytes, DWORD size, bool write) {
  auto* cursor = static_cast<char*>(bytes);
  while (size > 0) {
    OVERLAPPED overlapped{.hEvent = event_.get()};
    OVERLAPPED* const pending = overlapped_ ? &overlapped : nullptr;
    DWORD done = 0;
    const BOOL finished = write ? WriteFile(pipe_.get(), cursor, size, &done, pending)
                                : ReadFile(pipe_.get(), cursor, size, &done, pending);
    if (!finished && (!overlapped_ || GetLastError() != ERROR_IO_PENDING ||
                      !GetOverlappedResult(pipe_.get(), &overlapped, &done, TRUE))) {
      return false;
    }
    if (done == 0) return false;
    cursor += done;
    size -= done;
  }
  return true;
}

bool StepChannel::Send(const MessageWriter& message) {
  const std::string& bytes = message.bytes();
  if (bytes.size() > kLongestStepMessage) return false;
  uint32_t length = static_cast<uint32_t>(bytes.size());
  std::string framed(reinterpret_cast<const char*>(&length), sizeof(length));
  framed += bytes;
  return pipe_ && Transfer(framed.data(), static_cast<DWORD>(framed.size()), true);
}

std::string StepChannel::Receive() {
  uint32_t length = 0;
  if (!pipe_ || !Transfer(&length, sizeof(length), false) || length > kLongestStepMessage) {
    return {};
  }
  std::string message(length, '\0');
  if (length > 0 && !Transfer(message.data(), length, false)) return {};
  return message;
}

}  // namespace updater
