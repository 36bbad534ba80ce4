// The character classes that decide where a line may break.
#pragma once

namespace text {

// Finds the break opportunities of a text fed to it character by character. A line may break
// before an opening bracket, but not between that and the first ordinary character after it.
class BreakFinder {
 public:
  bool MayBreakBefore(char16_t previous, char16_t current);

 private:
  bool after_opening_ = false;
};

}  // namespace text
