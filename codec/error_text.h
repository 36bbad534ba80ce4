#pragma once

#include <array>
#include <string_view>

namespace codec {

// The message of a module's last failure: at most 255 characters, always terminated.
class ErrorText {
 public:
  void Set(std::string_view message) { text_[message.copy(text_.data(), text_.size() - 1)] = '\0'; }
  const char* c_str() const { return text_.data(); }

 private:
  std::array<char, 256> text_{};
};

}  // namespace codec
