// Speaks the active document one page to an utterance, so that only one page's text is ever held.
#pragma once

#include "plugins/speech/reading_status.h"
#include "ui/dialog.h"

namespace speech {

class CSpeechApp;
class Reader;

// The hidden window to which the voice reports.
class CReceiveDlg : public ui::Dialog {
 public:
  static constexpr UINT kMsgSpeechEvent = WM_USER + 10;

  explicit CReceiveDlg(Reader& reader);

 private:
  bool OnInitDialog() override { return false; }
  ui::Reply OnMessage(const ui::Message& message) override;

  Reader& reader_;
};

// Runs the stop command when the last page has been spoken, and when anything fails.
class Reader {
 public:
  explicit Reader(CSpeechApp& app) : app_(app) {}

  // Each replaces whatever is being spoken, with a new voice set up from the live values.
  void ReaderStartPage() { Start(ReadMode::kPage); }
  void ReaderStartDocument() { Start(ReadMode::kDocument); }
  void ReaderPause() const;
  void ReaderResume() const;
  // Drops all queued speech and releases the voice.
  void ReaderStop();

  // Takes all of the voice's queued events.
  void OnSpeechEvent();
  void DestroyNotificationWindow() { window_.Destroy(); }

 private:
  void Start(ReadMode mode);
  bool StartReading(ReadMode mode);
  bool CreateVoice();
  // False at the end of the reading, and when the page cannot be spoken.
  bool ReadNextPage();
  bool ReadPage(int page_index);

  CSpeechApp& app_;
  CReceiveDlg window_{*this};
  int engine_pitch_ = 0;
  // Kept here and not in the notification, which may be older than the event that it leads to.
  int next_page_ = 0;
  int end_page_ = 0;
};

}  // namespace speech
