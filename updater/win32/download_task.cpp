#include "updater/win32/download_task.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/paths.h"
#include "updater/win32/http_transports.h"
#include "updater/win32/messages.h"
#include "updater/win32/partial_file.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

constexpr size_t kPieceSize = 4096;
// Wait() follows Cancel(), but the worker may well be quicker.
constexpr std::chrono::milliseconds kWaiterGrace{500};

// The bytes that the folder of `path` has room for; without limit when that cannot be learnt.
uint64_t FreeSpaceBeside(const std::wstring& path) {
  ULARGE_INTEGER available;
  const std::wstring folder = platform::WithTrailingBackslash(platform::GetParentDirectory(path));
  return GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr) ? available.QuadPart
                                                                           : UINT64_MAX;
}

}  // namespace

tparam_http_download_t::tparam_http_download_t(std::wstring url, std::wstring file_path,
                                               i_receive_handler& receiver, HWND notify_window,
                                               DownloadRules rules)
    : url_(std::move(url)),
      file_path_(std::move(file_path)),
      rules_(std::move(rules)),
      is_request_(receiver.IsBusy()),
      notify_window_(notify_window),
      receiver_(&receiver) {}

bool tparam_http_download_t::Cancel() {
  Set(cancelled_, true);
  Resume();
  return true;
}

bool tparam_http_download_t::IsPaused() const {
  const std::lock_guard lock(state_mutex_);
  return paused_;
}

void tparam_http_download_t::Pause() { Set(paused_, true); }

void tparam_http_download_t::Resume() { Set(paused_, false); }

bool tparam_http_download_t::Wait(int milliseconds) {
  Set(has_waiter_, true);
  std::unique_lock lock(state_mutex_);
  const auto is_done = [this] { return done_; };
  if (milliseconds < 0) {
    state_changed_.wait(lock, is_done);
  } else {
    state_changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), is_done);
  }
  return true;
}

i_receive_handler* tparam_http_download_t::GetReceiver() const {
  const std::lock_guard lock(receiver_mutex_);
  return receiver_;
}

void tparam_http_download_t::Detach() {
  notify_window_ = nullptr;
  Cancel();
  const std::lock_guard lock(receiver_mutex_);
  receiver_ = nullptr;
}

void tparam_http_download_t::HttpDownloadThread() {
  const Outcome outcome = Download();
  const bool failed = !outcome.complete && !IsCancelledWithWaiter();
  // Before the message, because the waiter may be the very thread that has to handle it.
  Set(done_, true);
  if (const HWND window = notify_window_; failed && window) {
    SendMessageW(window, kMsgDownloadFailed, outcome.error, 0);
  }
}

tparam_http_download_t::Outcome tparam_http_download_t::Download() {
  answer_url_ = url_;
  const HttpAnswer answer = OpenFollowingRedirects(
      answer_url_, rules_.origin_scheme, is_request_ ? OpenRequestDownload : OpenPackageDownload);
  if (!answer.body) return {.error = answer.error};
  PartialFile file(file_path_);
  if (!file) return {.error = GetLastError()};
  const Outcome outcome = Receive(*answer.body, file);
  if (!outcome.complete) return outcome;
  if (rules_.accepts) {
    std::optional<std::string> body = file.ReadBack();
    if (!body) return {.error = GetLastError()};
    if (!rules_.accepts(std::move(*body))) return {.error = ERROR_INVALID_DATA};
  }
  return Deliver(file);
}

// The body ends where the transfer says: at the announced length, at the last chunk, or, when the
// server announces neither, where it closes the connection. HTTP has no way to tell that last end
// from a connection that broke. A body that is cut short in the other two ways is caught, by the
// length here and by the system's reading of the chunks. (Wine's libraries end a chunked body that
// breaks off, between chunks or inside one, as if it were complete, and give no sign of it; a
// package is then still refused by its checksum, and a file whose rules say how to tell a whole
// one by its contents is refused before it replaces anything.) A body that is longer than the
// rules allow, or than the disk has room for, ends as soon as that shows, and so does one that
// moves too slowly, however often a byte still comes.
tparam_http_download_t::Outcome tparam_http_download_t::Receive(HttpBody& body, PartialFile& file) {
  const uint64_t longest =
      is_request_ ? std::min<uint64_t>(rules_.longest_body, kLongestDocument) : rules_.longest_body;
  const uint64_t room = FreeSpaceBeside(file_path_);
  const std::optional<uint64_t> length = body.Length();
  if (length > longest) return {.error = ERROR_FILE_TOO_LARGE};
  if (length > room) return {.error = ERROR_DISK_FULL};
  total_size_ = length.value_or(rules_.announced_size);
  // Without a length, one byte beyond the limit shows that the body is too long.
  const uint64_t end = length ? *length : std::min(longest, room) + 1;
  std::array<std::byte, kPieceSize> buffer;
  uint64_t received = 0;
  StallWatch watch(rules_.floor);
  watch.Restart(received, GetTickCount64());
  while (received < end) {
    bool paused = false;
    if (!WaitWhilePaused(paused)) return {};
    if (paused) watch.Restart(received, GetTickCount64());
    const auto piece = std::span(buffer).first(std::min<uint64_t>(kPieceSize, end - received));
    const std::optional<size_t> size = body.Read(piece);
    if (!size || !file.Write(piece.first(*size))) return {.error = GetLastError()};
    if (*size == 0) break;
    received += *size;
    // A body that has come whole has not stalled, however long its last piece was held back.
    if (received < end && !watch.KeepsUp(received, GetTickCount64())) {
      return {.error = kErrorTimedOut};
    }

    const std::lock_guard lock(receiver_mutex_);
    if (receiver_ && !is_request_) {
      receiver_->OnProgress(static_cast<uint32_t>(std::min<uint64_t>(received, UINT32_MAX)));
    }
  }
  if (received > longest) return {.error = ERROR_FILE_TOO_LARGE};
  if (received > room) return {.error = ERROR_DISK_FULL};
  // An empty answer to a request says that there is nothing; an empty package is no package.
  if (received == 0 && !is_request_) return {};
  return {.complete = !length || received == *length};
}

tparam_http_download_t::Outcome tparam_http_download_t::Deliver(PartialFile& file) {
  const std::lock_guard lock(receiver_mutex_);
  if (!receiver_) return {};
  if (!file.Commit()) return {.error = GetLastError()};
  if (is_request_ || receiver_->IsBusy()) {
    return {.complete = receiver_->OnDownloadComplete(file_path_)};
  }
  if (const HWND window = notify_window_) PostMessageW(window, kMsgDownloadFinished, 0, 0);
  return {.complete = true};
}

void tparam_http_download_t::Set(bool& flag, bool value) {
  const std::lock_guard lock(state_mutex_);
  flag = value;
  state_changed_.notify_all();
}

bool tparam_http_download_t::WaitWhilePaused(bool& waited) {
  std::unique_lock lock(state_mutex_);
  waited = paused_ && !cancelled_;
  state_changed_.wait(lock, [this] { return !paused_ || cancelled_; });
  return !cancelled_;
}

bool tparam_http_download_t::IsCancelledWithWaiter() {
  std::unique_lock lock(state_mutex_);
  return cancelled_ && state_changed_.wait_for(lock, kWaiterGrace, [this] { return has_waiter_; });
}

std::shared_ptr<tparam_http_download_t> StartHttpDownload(std::wstring url, std::wstring file_path,
                                                          i_receive_handler& receiver,
                                                          HWND notify_window, DownloadRules rules) {
  auto task = std::make_shared<tparam_http_download_t>(std::move(url), std::move(file_path),
                                                       receiver, notify_window, std::move(rules));
  std::thread([task] { task->HttpDownloadThread(); }).detach();
  return task;
}

}  // namespace updater
