#include "platform/machine_environment.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "platform/library_search.h"
#include "platform/paths.h"
#include "platform/registry_key.h"

namespace platform {
namespace {

// One "NAME=value" of a block, split.
struct Variable {
  std::wstring_view name;
  std::wstring_view value;
};

bool SameName(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// This process's value of a variable, or nothing.
std::optional<std::wstring> ProcessVariable(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

// Some systems (Wine among them) take SystemRoot and SystemDrive for the machine's variables from
// the calling process, and expand the others with them. While this lives, those two are the
// system's own, whose folder no variable sets.
class SystemFolderVariables {
 public:
  SystemFolderVariables()
      : root_(ProcessVariable(L"SystemRoot")), drive_(ProcessVariable(L"SystemDrive")) {
    std::wstring windows(MAX_PATH, L'\0');
    windows.resize(GetSystemWindowsDirectoryW(windows.data(), MAX_PATH));
    if (windows.size() < 3 || windows.size() >= MAX_PATH) return;
    SetEnvironmentVariableW(L"SystemRoot", windows.c_str());
    SetEnvironmentVariableW(L"SystemDrive", windows.substr(0, 2).c_str());
  }
  ~SystemFolderVariables() {
    SetEnvironmentVariableW(L"SystemRoot", root_ ? root_->c_str() : nullptr);
    SetEnvironmentVariableW(L"SystemDrive", drive_ ? drive_->c_str() : nullptr);
  }
  SystemFolderVariables(const SystemFolderVariables&) = delete;
  SystemFolderVariables& operator=(const SystemFolderVariables&) = delete;

 private:
  std::optional<std::wstring> root_;
  std::optional<std::wstring> drive_;
};

// The machine's variables, "NAME=value" one after another, each ended by a null; empty when the
// system could not make them. userenv is loaded when first needed, from the system folder, since
// it is not among the libraries that an elevated program may import.
std::wstring MachineEntries() {
  using CreateBlock = BOOL(WINAPI*)(void**, HANDLE, BOOL);
  using DestroyBlock = BOOL(WINAPI*)(void*);
  const HMODULE library = LoadSystemLibrary(L"userenv.dll");
  CreateBlock create = nullptr;
  DestroyBlock destroy = nullptr;
  void* block = nullptr;
  // No token: the system's variables alone. Not inherited: nothing of this process.
  const SystemFolderVariables system_folder;
  if (!FindFunction(library, "CreateEnvironmentBlock", create) ||
      !FindFunction(library, "DestroyEnvironmentBlock", destroy) ||
      !create(&block, nullptr, FALSE)) {
    return {};
  }
  std::wstring entries;
  for (const wchar_t* entry = static_cast<const wchar_t*>(block); *entry;
       entry += wcslen(entry) + 1) {
    entries.append(entry).push_back(L'\0');
  }
  destroy(block);
  return entries;
}

std::vector<Variable> Split(const std::wstring& entries) {
  std::vector<Variable> variables;
  for (size_t at = 0; at < entries.size(); at = entries.find(L'\0', at) + 1) {
    const std::wstring_view entry(entries.data() + at);
    // A name may begin with "=", as the current folders of drives do.
    const size_t equals = entry.find(L'=', 1);
    if (equals != entry.npos)
      variables.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
  }
  return variables;
}

}  // namespace

std::wstring MachineEnvironmentBlock(const std::wstring& temporary_folder) {
  const std::wstring entries = MachineEntries();
  if (entries.empty()) return {};
  std::wstring block;
  for (const Variable& variable : Split(entries)) {
    if (!temporary_folder.empty() &&
        (SameName(variable.name, L"TEMP") || SameName(variable.name, L"TMP"))) {
      continue;
    }
    block.append(variable.name).append(L"=").append(variable.value).push_back(L'\0');
  }
  if (!temporary_folder.empty()) {
    for (const wchar_t* name : {L"TEMP=", L"TMP="})
      block.append(name).append(temporary_folder).push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

std::wstring ExpandMachineVariables(std::wstring_view text) {
  const std::wstring entries = MachineEntries();
  const std::vector<Variable> variables = Split(entries);
  std::wstring expanded;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find(L'%', at);
    const size_t close = open == text.npos ? text.npos : text.find(L'%', open + 1);
    if (close == text.npos) {
      expanded.append(text.substr(at));
      break;
    }
    expanded.append(text.substr(at, open - at));
    const std::wstring_view name = text.substr(open + 1, close - open - 1);
    const Variable* found = nullptr;
    for (const Variable& variable : variables) {
      if (!name.empty() && SameName(variable.name, name)) found = &variable;
    }
    if (found) {
      expanded.append(found->value);
      at = close + 1;
    } else {
      // Not a name of the machine's: the second sign may open the next one.
      expanded.append(text.substr(open, close - open));
      at = close;
    }
  }
  return expanded;
}

std::wstring MachineApplicationDataFolder() {
  // Where the system keeps it, and where the shell reads it; both usually name other variables.
  struct Place {
    const wchar_t* key;
    const wchar_t* value;
  };
  static constexpr Place kPlaces[] = {
      {L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", L"ProgramData"},
      {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
       L"Common AppData"},
  };
  for (const Place& place : kPlaces) {
    const std::optional<std::wstring> stored =
        RegistryKey::Open(HKEY_LOCAL_MACHINE, place.key, KEY_QUERY_VALUE | KEY_WOW64_64KEY)
            .ReadString(place.value);
    if (!stored) continue;
    std::wstring folder = ExpandMachineVariables(*stored);
    while (folder.size() > 3 && folder.ends_with(L'\\')) folder.pop_back();
    // A full path on a drive, each variable expanded.
    const bool full = folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\';
    if (full && folder.find(L'%') == folder.npos && folder.find(L"\\..") == folder.npos) {
      return folder;
    }
  }
  return {};
}

}  // namespace platform
