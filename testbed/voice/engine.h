// A stand-in for the system's speech engine (SAPI 5): a COM server of voices and voice tokens that
// records what it is told, and ends a stream when the test says so.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/registry_key.h"

namespace voice {

struct InstalledVoice {
  std::wstring id;
  std::wstring description;
};

// What a voice has been set to.
struct Manner {
  std::wstring voice_id;
  int rate = 0;
  int volume = 100;

  friend bool operator==(const Manner&, const Manner&) = default;
};

struct Utterance {
  std::wstring text;
  DWORD flags = 0;
  Manner manner;
};

class Voice;

// While it exists, the prefix's registry names our server for the system's classes, and that
// server's objects in this process report here. There is one at a time.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // These are about the newest voice that is still alive.
  bool IsSpeaking() const;  // Also while it is paused in a stream.
  bool IsPaused() const;
  std::optional<Manner> CurrentManner() const;
  // Ends its oldest stream; false when it has none or is paused.
  bool EndStream();

  // For a test to set. The default voice is neither first here nor first in the alphabet.
  std::vector<InstalledVoice> installed{
      {L"Tokens\\Milo", L"Milo"}, {L"Tokens\\Zora", L"Zora"}, {L"Tokens\\Ada", L"Ada"}};
  std::wstring default_id = L"Tokens\\Zora";
  bool streams_end_at_once = false;
  bool voice_creation_fails = false;
  bool speaking_fails = false;

  // For a test to read.
  std::vector<Utterance> utterances;
  int unpurged_streams = 0;  // Those whose voice was released in the middle of them.
  int live_objects = 0;      // Voices, tokens, categories and enumerators.
  std::vector<Voice*> live_voices;

 private:
  struct DisplacedServer {
    platform::RegistryKey key;
    std::wstring library;
  };

  const platform::UniqueModule server_;
  std::vector<DisplacedServer> displaced_;
};

}  // namespace voice
