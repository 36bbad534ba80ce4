#pragma once

// Polled by long operations between units of work.
class IKW_PauseCheck {
 public:
  // True makes the operation return now and keep its place until it is called again.
  virtual bool ShouldPause() = 0;

 protected:
  ~IKW_PauseCheck() = default;
};
