#include "plugins/speech/win32/reader.h"

#include <new>

#include "plugins/host/operations.h"
#include "plugins/host/win32/text.h"
#include "plugins/speech/page_text.h"
#include "plugins/speech/utterance.h"
#include "plugins/speech/win32/speech_app.h"

namespace speech {
namespace {

using namespace host;

// An event's parameter, such as the token of a voice change, is its receiver's to release.
void ReleaseParameter(const SPEVENT& event) {
  switch (event.elParamType) {
    case SPET_LPARAM_IS_TOKEN:
    case SPET_LPARAM_IS_OBJECT:
      if (event.lParam) reinterpret_cast<IUnknown*>(event.lParam)->Release();
      break;
    case SPET_LPARAM_IS_POINTER:
    case SPET_LPARAM_IS_STRING:
      CoTaskMemFree(reinterpret_cast<void*>(event.lParam));
      break;
    default:
      break;
  }
}

}  // namespace

CReceiveDlg::CReceiveDlg(Reader& reader) : Dialog(IDD_RECEIVER), reader_(reader) {}

ui::Reply CReceiveDlg::OnMessage(const ui::Message& message) {
  if (message.id != kMsgSpeechEvent) return std::nullopt;
  reader_.OnSpeechEvent();
  return 0;
}

void Reader::ReaderPause() const {
  if (app_.voice) app_.voice->Pause();
}

void Reader::ReaderResume() const {
  if (app_.voice) app_.voice->Resume();
}

void Reader::ReaderStop() {
  // Taken away first: the purge ends a stream, and its notification must not turn the page.
  const platform::ComPtr<ISpVoice> voice = std::move(app_.voice);
  if (voice) voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
}

void Reader::OnSpeechEvent() {
  for (SPEVENT event{}; app_.voice && app_.voice->GetEvents(1, &event, nullptr) == S_OK;) {
    ReleaseParameter(event);
    if (event.eEventId == SPEI_END_INPUT_STREAM && !ReadNextPage()) StopReading(nullptr);
  }
}

void Reader::Start(ReadMode mode) {
  ReaderStop();
  if (!StartReading(mode)) StopReading(nullptr);
}

bool Reader::StartReading(ReadMode mode) {
  // The voice outlives this scope; the editor's thread keeps COM initialised.
  const platform::ComApartment apartment;
  if (!apartment || !CreateVoice()) return false;
  engine_pitch_ = app_.GetPitchValue();

  app_.document = HostApp_GetActiveDocument();
  const HostPageView shown = HostView_GetCurrentPageView(HostDocument_GetView(app_.document));
  if (!shown) return false;
  next_page_ = HostPageView_GetPageIndex(shown);
  end_page_ = mode == ReadMode::kPage
                  ? next_page_ + 1
                  : PdfDocument_GetPageCount(HostDocument_GetPdfDocument(app_.document));
  return ReadNextPage();
}

bool Reader::CreateVoice() {
  if (FAILED(
          CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_PPV_ARGS(app_.voice.put())))) {
    return false;
  }
  app_.ApplyVoice();
  app_.ApplyVolume();
  app_.ApplyRate();
  if (!window_.Exists() && !window_.Create(static_cast<HWND>(HostApp_GetMainWindow()))) {
    return false;
  }
  // Armed before anything is spoken, so that not even the shortest page ends unnoticed.
  return SUCCEEDED(app_.voice->SetInterest(SPFEI_ALL_TTS_EVENTS, SPFEI_ALL_TTS_EVENTS)) &&
         SUCCEEDED(app_.voice->SetNotifyWindowMessage(window_.handle(),
                                                      CReceiveDlg::kMsgSpeechEvent, 0, 0));
}

bool Reader::ReadNextPage() {
  try {
    return next_page_ < end_page_ && ReadPage(next_page_++);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool Reader::ReadPage(int page_index) {
  const HostView view = HostDocument_GetView(app_.document);
  const PdfPage page = PreparePage(HostView_GetPageView(view, page_index));
  if (!page) return false;
  HostView_GoToPage(view, page_index);
  // Turning the page runs the editor's code, which may stop the reading and even close the page.
  if (!app_.voice) return false;
  const std::u16string text = CollectPageText(page, CSpeechDataMgr::Saved().read_comments);
  const std::wstring markup = ToWindows(MakeUtterance(text, engine_pitch_));
  return app_.voice &&
         SUCCEEDED(app_.voice->Speak(markup.c_str(), SPF_ASYNC | SPF_IS_XML, nullptr));
}

}  // namespace speech
