#include "testbed/voice/engine.h"

#include <stdexcept>

#include "testbed/com_server.h"
#include "testbed/voice/voice.h"
#include "tests/support/places.h"

namespace voice {
namespace {

const CLSID* const kClasses[] = {&CLSID_SpVoice, &CLSID_SpObjectToken,
                                 &CLSID_SpObjectTokenCategory};

std::wstring ServerPath() { return test::BinFolder() / "standin_voice.dll"; }

void Serve(const platform::UniqueModule& server, Engine* engine) {
  const FARPROC entry = GetProcAddress(server.get(), "ServeEngine");
  reinterpret_cast<void (*)(Engine*)>(reinterpret_cast<void*>(entry))(engine);
}

}  // namespace

Engine::Engine() : server_(LoadLibraryW(ServerPath().c_str())) {
  // Thrown before the registry is touched, so a failed load leaves nothing to restore.
  if (!server_) throw std::runtime_error("the stand-in voice cannot be loaded");
  Serve(server_, this);
  for (const CLSID* class_id : kClasses) {
    platform::RegistryKey key = testbed::ServerKey(*class_id);
    // The old library must be read before it is replaced; a class without one is remembered, and
    // later restored, with an empty name.
    std::wstring library = key.ReadString(nullptr).value_or(L"");
    key.WriteString(nullptr, ServerPath());
    displaced_.push_back({std::move(key), std::move(library)});
  }
}

Engine::~Engine() {
  for (const auto& [key, library] : displaced_) key.WriteString(nullptr, library);
  // A null engine stops the server from making further objects that would point to this one.
  Serve(server_, nullptr);
}

bool Engine::IsSpeaking() const { return !live_voices.empty() && live_voices.back()->IsSpeaking(); }

bool Engine::IsPaused() const { return !live_voices.empty() && live_voices.back()->IsPaused(); }

std::optional<Manner> Engine::CurrentManner() const {
  return live_voices.empty() ? std::nullopt : std::optional(live_voices.back()->manner());
}

bool Engine::EndStream() {
  // A paused voice still counts as speaking, hence the second check.
  if (!IsSpeaking() || IsPaused()) return false;
  live_voices.back()->EndStream();
  return true;
}

}  // namespace voice
