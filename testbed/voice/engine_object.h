#pragma once

#include <windows.h>

#include <sapi.h>

#include "platform/com_object.h"
#include "testbed/voice/engine.h"

namespace voice {

// A COM object that the engine counts.
template <class Interface>
class EngineObject : public platform::ComObject<Interface> {
 public:
  explicit EngineObject(Engine& engine) : engine_(engine) { ++engine_.live_objects; }

 protected:
  ~EngineObject() override { --engine_.live_objects; }

  Engine& engine_;
};

}  // namespace voice
