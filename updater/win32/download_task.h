// Fetching one address into one file on a worker thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "updater/progress.h"

namespace updater {

// Hears of a download on its worker thread. It may post messages but must not send any, because the
// window's thread may be waiting in Detach().
class i_receive_handler {
 public:
  virtual ~i_receive_handler() = default;
  virtual void OnProgress(uint32_t received) = 0;
  // Only while IsBusy(); otherwise the window gets kMsgDownloadFinished. False, for a file that
  // cannot be read, makes the download a failure.
  virtual bool OnDownloadComplete(const std::wstring& path) = 0;
  // True while the receiver waits for the answer to a request, as opposed to a package.
  virtual bool IsBusy() const = 0;
};

// Controls a running task from another thread.
class i_asy_invoke_controller {
 public:
  virtual ~i_asy_invoke_controller() = default;
  // Asks the worker to stop, resuming it when it is paused.
  virtual bool Cancel() = 0;
  virtual bool IsPaused() const = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // The announced length of the body; 0 until it is known.
  virtual uint64_t GetTotalSize() const = 0;
  // Waits for the task to end in any way, without limit for a negative time. A cancelled task that
  // is waited for reports no failure. Always true.
  virtual bool Wait(int milliseconds) = 0;
  virtual const std::wstring& GetUrl() const = 0;
  virtual const std::wstring& GetFilePath() const = 0;
  virtual i_receive_handler* GetReceiver() const = 0;
  virtual HWND GetNotifyWindow() const = 0;
};

class HttpBody;
class PartialFile;

// The system's codes for the downloads that a task refuses, besides ERROR_FILE_TOO_LARGE.
inline constexpr DWORD kErrorDowngrade = 12040;       // from https to plain http
inline constexpr DWORD kErrorRedirectFailed = 12156;  // too many redirects, or to no web address
inline constexpr DWORD kErrorTimedOut = 12002;        // the body moves slower than its floor

// What a download may fetch, and how much.
struct DownloadRules {
  // The scheme of the request whose answer gave the address; empty for an address of the
  // product's settings (see MayLeadTo).
  std::wstring origin_scheme;
  // What the answer announced, which progress is measured against when the server announces no
  // length; 0 when unknown.
  uint64_t announced_size = 0;
  // More fails the download. The answer to a request is kept to kLongestDocument in any case, and
  // every body to the free space beside its target.
  uint64_t longest_body = UINT32_MAX;
  // Slower fails the download.
  TransferFloor floor;
  // When set, what the whole body must pass before it replaces the target, for a file that tells
  // by itself whether it is whole (see Receive); otherwise the download fails with
  // ERROR_INVALID_DATA.
  std::function<bool(std::string body)> accepts;
};

// A download. The body is gathered beside the target, which is only replaced by a complete file.
// The end is reported once: as complete (see i_receive_handler) or by kMsgDownloadFailed.
class tparam_http_download_t final : public i_asy_invoke_controller {
 public:
  tparam_http_download_t(std::wstring url, std::wstring file_path, i_receive_handler& receiver,
                         HWND notify_window, DownloadRules rules);

  bool Cancel() override;
  bool IsPaused() const override;
  void Pause() override;
  void Resume() override;
  uint64_t GetTotalSize() const override { return total_size_; }
  bool Wait(int milliseconds) override;
  const std::wstring& GetUrl() const override { return url_; }
  const std::wstring& GetFilePath() const override { return file_path_; }
  i_receive_handler* GetReceiver() const override;
  HWND GetNotifyWindow() const override { return notify_window_; }
  // Once the body is there, on the worker's thread: the address that gave it, after redirects.
  const std::wstring& GetAnswerUrl() const { return answer_url_; }

  // Gives the task up: cancels it and waits for a running call of the receiver to return. From then
  // on the task touches neither receiver, window nor target.
  void Detach();

  // The worker's whole run.
  void HttpDownloadThread();

 private:
  struct Outcome {
    bool complete = false;
    DWORD error = 0;
  };

  Outcome Download();
  Outcome Receive(HttpBody& body, PartialFile& file);
  Outcome Deliver(PartialFile& file);
  void Set(bool& flag, bool value);
  // False when the task is cancelled. Sets `waited` when the task was paused.
  bool WaitWhilePaused(bool& waited);
  bool IsCancelledWithWaiter();

  const std::wstring url_;
  const std::wstring file_path_;
  const DownloadRules rules_;
  const bool is_request_;
  std::wstring answer_url_;
  std::atomic<uint64_t> total_size_ = 0;
  std::atomic<HWND> notify_window_;

  mutable std::mutex receiver_mutex_;  // held during every call of the receiver
  i_receive_handler* receiver_;

  mutable std::mutex state_mutex_;  // guards what follows
  std::condition_variable state_changed_;
  bool paused_ = false;
  bool cancelled_ = false;
  bool has_waiter_ = false;
  bool done_ = false;
};

// Starts a task. Its worker shares it, so the caller may let go at any time, after Detach().
std::shared_ptr<tparam_http_download_t> StartHttpDownload(std::wstring url, std::wstring file_path,
                                                          i_receive_handler& receiver,
                                                          HWND notify_window,
                                                          DownloadRules rules = {});

}  // namespace updater
