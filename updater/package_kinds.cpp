#include "updater/package_kinds.h"

#include <algorithm>

#include "updater/text.h"

namespace updater {
namespace {

constexpr std::wstring_view kPackageEnding = L".msi";
constexpr std::wstring_view kPartEndings[] = {L".msp", L".mst", L".cab"};
constexpr std::string_view kProgramMark = "MZ";
constexpr std::string_view kCabinetMark = "MSCF";
constexpr std::string_view kCompoundMark = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

PackageFileKind KindOfPackageFile(std::wstring_view name, std::string_view start) {
  const auto has_ending = [&](std::wstring_view end) { return EndsWithIgnoreCase(name, end); };
  const bool is_package = has_ending(kPackageEnding);
  if (std::ranges::any_of(kPartEndings, has_ending) || start.starts_with(kCabinetMark) ||
      (start.starts_with(kCompoundMark) && !is_package)) {
    return PackageFileKind::kPart;
  }
  return is_package || start.starts_with(kProgramMark) || start.starts_with(kCompoundMark)
             ? PackageFileKind::kCode
             : PackageFileKind::kData;
}

}  // namespace updater
