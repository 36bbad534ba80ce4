/*
 * Checks that a DLL beside the program loads by its bare name until the search is narrowed.
 */
#include "platform/library_search.h"

#include <gtest/gtest.h>

#include "platform/unique_handle.h"

namespace {

using platform::UniqueModule;

TEST(LibrarySearch, LeavesOutTheProgramsFolder) {
  constexpr wchar_t kPlanted[] = L"planted_library.dll";
  // The temporary frees it again, so the loads below must search anew.
  ASSERT_TRUE(UniqueModule(LoadLibraryW(kPlanted))) << "it lies beside the program";

  platform::SearchSystemFolderOnly();
  EXPECT_FALSE(UniqueModule(LoadLibraryW(kPlanted)));
  EXPECT_FALSE(UniqueModule(platform::LoadSystemLibrary(kPlanted)));
  EXPECT_TRUE(UniqueModule(platform::LoadSystemLibrary(L"msi.dll")));
}

}  // namespace
