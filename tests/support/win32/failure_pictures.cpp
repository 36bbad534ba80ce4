/*
 * A GoogleTest listener saves the screen as a PNG at the first failed check of a test and prints
 * where it is. KeepPicturesOfFailures registers it, OnTestStart arms it again for each test, and
 * OnTestPartResult takes the picture.
 */
#include "tests/support/win32/failure_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/support/places.h"
#include "tests/support/win32/screenshot.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// How a person on the host names the file: Wine shows the host's file system as drive Z.
std::string HostName(const fs::path& file) {
  std::string name = file.string();
  // Only paths on drive Z are translated: Z:\home\a.png becomes /home/a.png.
  if (name.size() < 2 || (name[0] != 'Z' && name[0] != 'z') || name[1] != ':') return name;
  name.erase(0, 2);
  std::ranges::replace(name, '\\', '/');
  return name;
}

class FailurePictures : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { taken_ = false; }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed() || taken_) return;
    // Set before the attempt, so a picture that cannot be made is not tried again at the test's
    // next failure.
    taken_ = true;
    // Null outside a test, as in the set-up of a suite. Parameterised tests have slashes in their
    // names, which would otherwise be taken for folders.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + '.' + test->name() : "setup";
    std::ranges::replace(name, '/', '.');
    try {
      const fs::path folder = BinFolder().parent_path() / "failures";
      fs::create_directories(folder);
      const fs::path file = folder / (name + ".png");
      Screenshot(ui::WindowRef(GetDesktopWindow())).SavePng(file);
      std::printf("The screen at this failure: %s\n", HostName(file).c_str());
    } catch (const std::exception& error) {
      std::printf("No picture of the screen at this failure: %s\n", error.what());
    }
    std::fflush(stdout);
  }

  bool taken_ = false;
};

}  // namespace

void KeepPicturesOfFailures() {
  // The static lets repeated calls add just one listener.
  static const bool kept = [] {
    // The listeners own what they are given.
    testing::UnitTest::GetInstance()->listeners().Append(new FailurePictures);
    return true;
  }();
  static_cast<void>(kept);
}

}  // namespace test
