// What an elevated program gives to what it starts, and the paths that it reads: the machine's
// variables alone, whatever the user's keys and this process's own variables say.
#include "platform/machine_environment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/paths.h"
#include "platform/registry_key.h"

namespace {

// Splits a block of name=value entries, each ended by a null character, until an empty entry or
// the end. Names become upper case, since Windows ignores their case, so lookups in the result
// must use upper case.
std::map<std::wstring, std::wstring> Variables(const std::wstring& block) {
  std::map<std::wstring, std::wstring> variables;
  for (size_t at = 0; at < block.size() && block[at]; at = block.find(L'\0', at) + 1) {
    const std::wstring entry(block.data() + at);
    // The search starts at 1 because a name may itself begin with an equals sign: =C:=C:\dir gives
    // the name =C: and the value C:\dir.
    const size_t equals = entry.find(L'=', 1);
    std::wstring name = entry.substr(0, equals);
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    variables[name] = entry.substr(equals + 1);
  }
  return variables;
}

// Asks the system rather than the environment, so the answer holds while SystemRoot and windir are
// planted. The call returns the length without the terminator, which cuts the buffer to the path.
std::wstring WindowsFolder() {
  std::wstring windows(MAX_PATH, L'\0');
  windows.resize(GetSystemWindowsDirectoryW(windows.data(), MAX_PATH));
  return windows;
}

// Values that a standard user may plant for an elevated program of theirs: in both keys of their
// own, and in the process's environment, which the system builds from those keys.
class Planted : public testing::Test {
 protected:
  // The first and last must be missing from the machine's block; the others may appear there, but
  // not with the planted value.
  static constexpr const wchar_t* kNames[] = {L"TESSELO_PLANTED", L"SystemRoot", L"windir",
                                              L"ProgramData", L"COR_PROFILER_PATH"};

  Planted() {
    for (const wchar_t* key : {L"Environment", L"Volatile Environment"}) {
      const auto user = platform::RegistryKey::Create(HKEY_CURRENT_USER, key);
      for (const wchar_t* name : kNames) user.WriteString(name, L"C:\\planted");
    }
    for (const wchar_t* name : kNames) {
      // Without a buffer the size counts the terminator, with one it does not: a value of 4
      // characters gives 5, then 4. Size 0 means unset: nothing is saved, and the destructor
      // removes the variable.
      const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
      std::wstring value(size, L'\0');
      value.resize(GetEnvironmentVariableW(name, value.data(), size));
      if (size) saved_[name] = value;
      SetEnvironmentVariableW(name, L"C:\\planted");
    }
  }

  ~Planted() override {
    for (const wchar_t* key : {L"Environment", L"Volatile Environment"}) {
      for (const wchar_t* name : kNames) RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
    }
    for (const wchar_t* name : kNames) {
      const auto saved = saved_.find(name);
      SetEnvironmentVariableW(name, saved == saved_.end() ? nullptr : saved->second.c_str());
    }
  }

 private:
  std::map<std::wstring, std::wstring> saved_;
};

TEST_F(Planted, TheBlockHoldsTheMachinesValuesAlone) {
  const auto variables = Variables(platform::MachineEnvironmentBlock(L"C:\\step\\temp"));
  ASSERT_FALSE(variables.empty());
  EXPECT_FALSE(variables.contains(L"TESSELO_PLANTED"));
  EXPECT_FALSE(variables.contains(L"COR_PROFILER_PATH"));
  EXPECT_EQ(variables.at(L"SYSTEMROOT"), WindowsFolder());
  EXPECT_NE(variables.contains(L"WINDIR") ? variables.at(L"WINDIR") : L"", L"C:\\planted");
  EXPECT_NE(variables.contains(L"PROGRAMDATA") ? variables.at(L"PROGRAMDATA") : L"",
            L"C:\\planted");
  EXPECT_EQ(variables.at(L"TEMP"), L"C:\\step\\temp");
  EXPECT_EQ(variables.at(L"TMP"), L"C:\\step\\temp");

  // Without a folder of its own, the machine's temporary folder, never the user's.
  const auto machine = Variables(platform::MachineEnvironmentBlock({}));
  EXPECT_NE(machine.at(L"TEMP"), L"C:\\step\\temp");
  EXPECT_EQ(machine.at(L"TEMP"), machine.at(L"TMP"));
}

TEST_F(Planted, PathsAreExpandedWithTheMachinesValues) {
  const std::wstring windows = WindowsFolder();
  // Names match in any case, and unknown names or unpaired percent signs stay as written. In 100%
  // %SystemRoot% the first two signs enclose only a space, so the second must still be free to
  // open SystemRoot.
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"%SystemRoot%\\System32", windows + L"\\System32"},
      {L"%systemroot%%SYSTEMROOT%", windows + windows},
      {L"%TESSELO_PLANTED%\\x", L"%TESSELO_PLANTED%\\x"},
      {L"100% %SystemRoot%", L"100% " + windows},
      {L"%SystemRoot", L"%SystemRoot"},
      {L"%%", L"%%"},
      {L"", L""},
  };
  for (const auto& [text, expanded] : cases) {
    EXPECT_EQ(platform::ExpandMachineVariables(text), expanded) << text;
  }

  // ProgramData is still planted in this process, so a path taken from its own environment would
  // show here.
  const std::wstring shared = platform::MachineApplicationDataFolder();
  ASSERT_FALSE(shared.empty());
  EXPECT_NE(shared, L"C:\\planted");
  EXPECT_EQ(shared.find(L'%'), shared.npos);
  EXPECT_NE(GetFileAttributesW(shared.c_str()), INVALID_FILE_ATTRIBUTES) << shared;
  EXPECT_FALSE(shared.ends_with(L'\\'));
}

}  // namespace
