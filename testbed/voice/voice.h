/*
 * Implements the part of ISpVoice that speaking needs and answers the rest with E_NOTIMPL or a
 * null handle. Speaking and pausing are mere counters, moved by Speak, EndStream, Pause and
 * Resume. Events pass from Raise into a queue, with a window message as the signal, and leave
 * through GetEvents.
 */
#pragma once

#include <deque>

#include "testbed/voice/engine_object.h"

namespace voice {

// Like the real one, it posts a message for each event, and an event that finds no window to
// notify is queued in silence.
class Voice : public EngineObject<ISpVoice> {
 public:
  explicit Voice(Engine& engine);

  bool IsSpeaking() const { return streams_ > 0; }
  // Pauses nest: after two calls of Pause and one of Resume the count is 1, and the voice still
  // counts as paused.
  bool IsPaused() const { return pauses_ > 0; }
  const Manner& manner() const { return manner_; }
  // Ends one stream, the count going down without a check, so call it only while IsSpeaking()
  // holds.
  void EndStream();

  STDMETHODIMP SetNotifyWindowMessage(HWND window, UINT id, WPARAM wparam, LPARAM lparam) override;
  STDMETHODIMP SetInterest(ULONGLONG notified, ULONGLONG queued) override;
  STDMETHODIMP GetEvents(ULONG wanted, SPEVENT* events, ULONG* fetched) override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Resume() override;
  STDMETHODIMP SetVoice(ISpObjectToken* token) override;
  STDMETHODIMP SetRate(LONG rate) override;
  STDMETHODIMP SetVolume(USHORT volume) override;
  STDMETHODIMP Speak(LPCWSTR text, DWORD flags, ULONG* stream_number) override;

  // From here on the calls are refused, and out parameters stay as the caller left them.
  STDMETHODIMP SetNotifySink(ISpNotifySink*) override { return E_NOTIMPL; }
  STDMETHODIMP SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM, LPARAM) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM, LPARAM) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP SetNotifyWin32Event() override { return E_NOTIMPL; }
  STDMETHODIMP WaitForNotifyEvent(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP_(HANDLE) GetNotifyEventHandle() override { return nullptr; }
  STDMETHODIMP GetInfo(SPEVENTSOURCEINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP SetOutput(IUnknown*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetOutputObjectToken(ISpObjectToken**) override { return E_NOTIMPL; }
  STDMETHODIMP GetOutputStream(ISpStreamFormat**) override { return E_NOTIMPL; }
  STDMETHODIMP GetVoice(ISpObjectToken**) override { return E_NOTIMPL; }
  STDMETHODIMP SpeakStream(IStream*, DWORD, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP GetStatus(SPVOICESTATUS*, LPWSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP Skip(LPCWSTR, LONG, ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP SetPriority(SPVPRIORITY) override { return E_NOTIMPL; }
  STDMETHODIMP GetPriority(SPVPRIORITY*) override { return E_NOTIMPL; }
  STDMETHODIMP SetAlertBoundary(SPEVENTENUM) override { return E_NOTIMPL; }
  STDMETHODIMP GetAlertBoundary(SPEVENTENUM*) override { return E_NOTIMPL; }
  STDMETHODIMP GetRate(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP GetVolume(USHORT*) override { return E_NOTIMPL; }
  STDMETHODIMP WaitUntilDone(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP SetSyncSpeakTimeout(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP GetSyncSpeakTimeout(ULONG*) override { return E_NOTIMPL; }
  STDMETHODIMP_(HANDLE) SpeakCompleteEvent() override { return nullptr; }
  STDMETHODIMP IsUISupported(LPCWSTR, void*, ULONG, BOOL*) override { return E_NOTIMPL; }
  STDMETHODIMP DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) override { return E_NOTIMPL; }

 private:
  struct Event {
    SPEVENTENUM id;
    platform::ComPtr<ISpObjectToken> token;  // Its reference passes to whoever takes the event.
  };

  // Private, so that a Voice can't be a local variable or be deleted through a Voice pointer from
  // outside.
  ~Voice() override;
  void Raise(Event event);

  Manner manner_;
  platform::ComPtr<ISpObjectToken> token_;
  int streams_ = 0;
  int pauses_ = 0;
  // Bit n stands for the event with id n. At 0, as at the start, Raise drops every event.
  ULONGLONG interest_ = 0;
  std::deque<Event> events_;
  // An MSG used as a plain holder for the window and the three values to post;
  // SetNotifyWindowMessage replaces all four together.
  MSG notification_{};
};

}  // namespace voice
