#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/process.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "settings/product.h"
#include "tests/support/places.h"
#include "tests/support/win32/registry.h"

namespace {

using platform::RegistryKey;
using Keys = std::set<std::wstring>;

const std::wstring kServer = LR"(SOFTWARE\Microsoft\Office Server)";
const std::wstring kTools = LR"(SOFTWARE\Microsoft\Shared Tools)";
const std::wstring kPdfFilter = LR"(\Search\Setup\ContentIndexCommon\Filters\Extension\.pdf)";
const std::wstring kFilter12 = kServer + LR"(\12.0)" + kPdfFilter;
const std::wstring kTools12 = kTools + LR"(\WebServer Extensions\12.0)" + kPdfFilter;
const std::wstring kFilter14 = kServer + LR"(\14.0)" + kPdfFilter;
const std::wstring kType14 = kServer + LR"(\14.0\Search\Setup\Filters\.pdf)";
const std::wstring kTools14 = kTools + LR"(\Web Server Extensions\14.0)" + kPdfFilter;

// Sieveset writes the view of 64-bit programs whatever its own architecture, and so does the test.
constexpr REGSAM kView = KEY_WOW64_64KEY;

DWORD RunSieveset(const std::wstring& arguments) {
  const auto process =
      platform::StartProcess(test::BinFolder() / "Sieveset.exe", L"Sieveset " + arguments);
  return platform::WaitForExitCode(process).value();
}

RegistryKey Create(const std::wstring& path) {
  return RegistryKey::Create(HKEY_LOCAL_MACHINE, path, KEY_READ | KEY_WRITE | kView);
}

RegistryKey Open(const std::wstring& path) {
  return RegistryKey::Open(HKEY_LOCAL_MACHINE, path, KEY_READ | kView);
}

void ResetServers(std::optional<DWORD> search_12, std::optional<DWORD> search_14) {
  test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kServer, kView);
  test::DeleteKeyTree(HKEY_LOCAL_MACHINE, kTools, kView);
  if (search_12) Create(kServer + L"\\12.0").WriteDword(L"OfficeServerSearch", *search_12);
  if (search_14) Create(kServer + L"\\14.0").WriteDword(L"OfficeServerSearch", *search_14);
}

Keys ExistingKeys() {
  Keys keys = {kFilter12, kTools12, kFilter14, kType14, kTools14};
  std::erase_if(keys, [](const auto& key) { return !Open(key); });
  return keys;
}

// A text value as it is stored, with its terminator if it has one.
std::wstring StoredText(const std::wstring& path, const wchar_t* name) {
  wchar_t text[64];
  DWORD size = sizeof(text);
  EXPECT_EQ(RegQueryValueExW(Open(path).get(), name, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(text), &size),
            ERROR_SUCCESS);
  return {text, size / sizeof(wchar_t)};
}

TEST(Sieveset, WritesTheKeysOfEachVersionWhoseSearchIsOn) {
  const struct {
    std::optional<DWORD> search_12, search_14;
    Keys written;
  } cases[] = {
      {{}, {}, {}},
      {2, 0, {}},
      {1, {}, {kFilter12, kTools12}},
      {{}, 1, {kFilter14, kType14, kTools14}},
      {1, 1, {kFilter12, kTools12, kFilter14, kType14, kTools14}},
  };
  for (const auto& [search_12, search_14, written] : cases) {
    ResetServers(search_12, search_14);
    EXPECT_EQ(RunSieveset(L"/I"), 0u);
    EXPECT_EQ(ExistingKeys(), written);
  }

  for (const auto& key : {kFilter12, kTools12, kFilter14, kTools14}) {
    EXPECT_EQ(StoredText(key, nullptr), platform::Widen(settings::kSearchFilterClsid));
  }
  EXPECT_EQ(StoredText(kType14, L"Extension"), L".pdf");
  EXPECT_EQ(StoredText(kType14, L"MimeTypes"), L"application/pdf");
  EXPECT_EQ(Create(kType14).ReadDword(L"FileTypeBucket"), 1u);
}

TEST(Sieveset, RemovesOnlyItsOwnOfficeServerKeys) {
  const struct {
    Keys foreign, left;
  } cases[] = {
      {{}, {kTools12, kTools14}},
      {{kFilter12}, {kTools12, kTools14, kFilter12}},
      {{kFilter14}, {kTools12, kTools14, kFilter14, kType14}},
  };
  for (const auto& [foreign, left] : cases) {
    ResetServers(1, 1);
    RunSieveset(L"-install");
    for (const auto& key : foreign) {
      Create(key).WriteString(nullptr, L"{00000000-1111-2222-3333-444444444444}");
    }
    EXPECT_EQ(RunSieveset(L"/u"), 0u);
    EXPECT_EQ(ExistingKeys(), left);
  }
}

TEST(Sieveset, CarriesOnAfterAFailedWriteAndReportsIt) {
  ResetServers(1, 1);
  // No lasting key can be created below a volatile one.
  platform::UniqueKey obstacle;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kServer + L"\\12.0\\Search").c_str(), 0, nullptr,
                  REG_OPTION_VOLATILE, KEY_READ | kView, nullptr, obstacle.put(), nullptr);
  EXPECT_EQ(RunSieveset(L"/i"), 1u);
  EXPECT_EQ(ExistingKeys(), (Keys{kTools12, kFilter14, kType14, kTools14}));
}

TEST(Sieveset, OnlyTheFirstSwitchCounts) {
  ResetServers(1, 1);
  for (const wchar_t* arguments : {L"", L"i", L"/", L"x-y /i"}) {
    EXPECT_EQ(RunSieveset(arguments), 0xFFFFFFFF) << arguments;
  }
  EXPECT_EQ(ExistingKeys(), Keys{});
}

}  // namespace
