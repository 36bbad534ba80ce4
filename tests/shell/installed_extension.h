#pragma once

#include <gtest/gtest.h>

#include "testbed/file_manager/file_manager.h"

// The real library in an editor's folder, registered by regsvr32 for the length of each test.
class InstalledExtension : public testing::Test {
 protected:
  static inline const std::filesystem::path kEditorFolder = "C:\\Editor";

  static const std::filesystem::path& Library() {
    static const std::filesystem::path library = file_manager::InstallExtension(kEditorFolder);
    return library;
  }

  void SetUp() override { ASSERT_EQ(file_manager::RunRegsvr32(L"", Library()), 0u); }

  const platform::ComApartment apartment_;
};
