#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "graphics/fonts/system_font_info.h"

// Names the face that Windows ships to stand in for a missing Chinese, Japanese or Korean font.
class CjkSubstitution {
 public:
  // Answers the installed face whose name begins with a text, or nothing.
  using FaceFinder = std::function<std::string(std::string_view prefix)>;

  explicit CjkSubstitution(FaceFinder find_installed_face);

  // For other charsets the answer is the name asked for.
  std::string SubstituteFace(const SystemFontQuery& query);

 private:
  static std::string_view SubstituteJapaneseFace(const SystemFontQuery& query);
  std::string_view SubstituteSimplifiedChineseFace(const SystemFontQuery& query);
  std::string_view InstalledOrSimSun(std::string_view prefix, std::string& cache);

  FaceFinder find_installed_face_;
  std::string kaiti_face_;
  std::string fangsong_face_;
};
