#include "testbed/voice/engine.h"

#include <stdexcept>

#include "testbed/voice/tokens.h"
#include "testbed/voice/voice.h"

namespace voice {
namespace {

using platform::ComPtr;
using Maker = ComPtr<IUnknown> (*)(Engine&);

class Factory : public ComObject<IClassFactory> {
 public:
  Factory(Engine& engine, Maker make) : engine_(engine), make_(make) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    const ComPtr<IUnknown> made = make_(engine_);
    return made ? made->QueryInterface(id, object) : E_FAIL;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  Engine& engine_;
  Maker make_;
};

ComPtr<IUnknown> MakeVoice(Engine& engine) {
  return ComPtr<IUnknown>(engine.voice_creation_fails ? nullptr : new Voice(engine));
}

DWORD Register(REFCLSID id, Engine& engine, Maker make) {
  const ComPtr<IUnknown> factory(new Factory(engine, make));
  DWORD registration = 0;
  if (FAILED(CoRegisterClassObject(id, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                   &registration))) {
    throw std::runtime_error("the stand-in voice could not be registered");
  }
  return registration;
}

}  // namespace

Engine::Engine()
    : registrations_{Register(CLSID_SpVoice, *this, MakeVoice),
                     Register(CLSID_SpObjectToken, *this, MakeToken),
                     Register(CLSID_SpObjectTokenCategory, *this, MakeCategory)} {}

Engine::~Engine() {
  for (const DWORD registration : registrations_) CoRevokeClassObject(registration);
}

bool Engine::IsSpeaking() const { return !live_voices.empty() && live_voices.back()->IsSpeaking(); }

bool Engine::IsPaused() const { return !live_voices.empty() && live_voices.back()->IsPaused(); }

std::optional<Manner> Engine::CurrentManner() const {
  return live_voices.empty() ? std::nullopt : std::optional(live_voices.back()->manner());
}

bool Engine::EndStream() {
  if (!IsSpeaking() || IsPaused()) return false;
  live_voices.back()->EndStream();
  return true;
}

}  // namespace voice
