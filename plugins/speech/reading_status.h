#pragma once

namespace speech {

enum class ReadMode { kNone, kPage, kDocument };
enum class ReadState { kReading, kPaused, kStopped };

// The reading as the user sees it. The mode is kNone exactly when the state is kStopped.
struct ReadingStatus {
  bool IsStopped() const { return state == ReadState::kStopped; }
  // The state that the command for `command_mode` is to show.
  ReadState StateOf(ReadMode command_mode) const {
    return command_mode == mode ? state : ReadState::kStopped;
  }

  ReadMode mode = ReadMode::kNone;
  ReadState state = ReadState::kStopped;
};

}  // namespace speech
