#include "updater/module_info.h"

#include <algorithm>
#include <array>

#include "updater/text.h"

namespace updater {
namespace {

std::array<int, 4> VersionNumbers(std::wstring_view version) {
  std::array<int, 4> numbers;
  for (int& number : numbers) {
    const auto split = SplitAtFirst(version, L".");
    number = ParseDecimal(split.before);
    version = split.after;
  }
  return numbers;
}

}  // namespace

bool MODULEINFO::IsApplicationUpdate() const { return EqualsIgnoreCase(module_type, L"updater"); }

uint32_t MODULEINFO::SizeInBytes() const {
  return Contains(size, L"B") ? std::max(ParseDecimal(size), 0) : 0;
}

const _UpdaterInfo* FindInstalledModule(std::span<const _UpdaterInfo> installed,
                                        std::wstring_view name) {
  for (const _UpdaterInfo& record : installed) {
    if (EqualsIgnoreCase(record.name, name)) return &record;
  }
  return nullptr;
}

int CompareVersions(std::wstring_view a, std::wstring_view b) {
  const auto order = VersionNumbers(a) <=> VersionNumbers(b);
  return (order > 0) - (order < 0);
}

}  // namespace updater
