/*
 * Stands in for a speech voice by keeping counts and a queue of events, with no sound made. Speak
 * notes the utterance in the shared engine, opens a stream and raises its events; EndStream closes
 * one stream again. Raise drops what SetInterest left out, and GetEvents drains the queue that
 * Raise fills.
 */
#include "testbed/voice/voice.h"

namespace voice {

Voice::Voice(Engine& engine) : EngineObject(engine) { engine_.live_voices.push_back(this); }

Voice::~Voice() {
  // Streams still open here were neither ended nor purged, and the engine's tally keeps them after
  // the voice is gone.
  engine_.unpurged_streams += streams_;
  std::erase(engine_.live_voices, this);
}

void Voice::EndStream() {
  --streams_;
  Raise({SPEI_END_INPUT_STREAM});
}

HRESULT Voice::SetNotifyWindowMessage(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  if (!IsWindow(window)) return E_INVALIDARG;
  notification_ = {window, id, wparam, lparam};
  return S_OK;
}

HRESULT Voice::SetInterest(ULONGLONG notified, ULONGLONG queued) {
  if ((notified & queued & SPFEI_FLAGCHECK) != SPFEI_FLAGCHECK) return E_INVALIDARG;
  interest_ = notified & queued;
  return S_OK;
}

HRESULT Voice::GetEvents(ULONG wanted, SPEVENT* events, ULONG* fetched) {
  ULONG count = 0;
  for (; count < wanted && !events_.empty(); events_.pop_front()) {
    SPEVENT& event = events[count++] = {};
    event.eEventId = events_.front().id;
    // release() hands the reference to the caller through lParam, so it must come before
    // pop_front() destroys the entry.
    event.lParam = reinterpret_cast<LPARAM>(events_.front().token.release());
    event.elParamType = event.lParam ? SPET_LPARAM_IS_TOKEN : SPET_LPARAM_IS_UNDEFINED;
  }
  if (fetched) *fetched = count;
  return count == wanted ? S_OK : S_FALSE;
}

HRESULT Voice::Pause() {
  ++pauses_;
  return S_OK;
}

HRESULT Voice::Resume() {
  if (pauses_ > 0) --pauses_;
  return S_OK;
}

HRESULT Voice::SetVoice(ISpObjectToken* token) {
  platform::UniqueComMemory<wchar_t> id;
  if (!token || FAILED(token->GetId(id.put()))) return E_INVALIDARG;
  manner_.voice_id = id.get();
  token_ = platform::ComPtr<ISpObjectToken>(token);
  return S_OK;
}

HRESULT Voice::SetRate(LONG rate) {
  manner_.rate = rate;
  return S_OK;
}

HRESULT Voice::SetVolume(USHORT volume) {
  manner_.volume = volume;
  return S_OK;
}

HRESULT Voice::Speak(LPCWSTR text, DWORD flags, ULONG*) {
  while ((flags & SPF_PURGEBEFORESPEAK) && IsSpeaking()) EndStream();
  // The purge comes first, so null text with SPF_PURGEBEFORESPEAK silences the voice: two open
  // streams are both ended and no utterance is noted.
  if (!text) return S_OK;
  if (engine_.speaking_fails) return E_FAIL;

  engine_.utterances.push_back({text, flags, manner_});
  ++streams_;
  Raise({SPEI_START_INPUT_STREAM});
  Raise({SPEI_VOICE_CHANGE, token_});
  Raise({SPEI_WORD_BOUNDARY});
  if (engine_.streams_end_at_once) EndStream();
  return S_OK;
}

void Voice::Raise(Event event) {
  if ((interest_ >> event.id & 1) == 0) return;
  events_.push_back(std::move(event));
  if (notification_.hwnd) {
    PostMessageW(notification_.hwnd, notification_.message, notification_.wParam,
                 notification_.lParam);
  }
}

}  // namespace voice
