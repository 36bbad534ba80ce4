#pragma once

#include "platform/unique_handle.h"
#include "ui/window.h"

namespace updater {

// A static control that is filled with a bitmap resource.
class CBitmapStatic final : public ui::Window {
 public:
  // A bitmap that is loaded already is only replaced with `reload`. True when one is loaded.
  bool SetBitmap(UINT id, bool reload);

 private:
  ui::Reply OnMessage(const ui::Message& message) override;

  platform::UniqueBitmap bitmap_;
};

}  // namespace updater
