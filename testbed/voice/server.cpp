// The in-process COM server of the stand-in speech engine. An Engine registers it.
#include "testbed/com_server.h"
#include "testbed/voice/tokens.h"
#include "testbed/voice/voice.h"

namespace {

using platform::ComPtr;

voice::Engine* engine = nullptr;

ComPtr<IUnknown> Make(REFCLSID class_id) {
  if (!engine) return {};
  if (class_id == CLSID_SpObjectToken) return voice::MakeToken(*engine);
  if (class_id == CLSID_SpObjectTokenCategory) return voice::MakeCategory(*engine);
  return ComPtr<IUnknown>(engine->voice_creation_fails ? nullptr : new voice::Voice(*engine));
}

}  // namespace

// Names the engine that new objects obey and report to; without one none can be made.
extern "C" void ServeEngine(voice::Engine* served) { engine = served; }

STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** object) {
  return platform::MakeComObject<testbed::ClassFactory>([class_id] { return Make(class_id); })
      ->QueryInterface(id, object);
}
