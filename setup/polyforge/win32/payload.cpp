#include "setup/polyforge/win32/payload.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "setup/polyforge/installer_job.h"
#include "setup/polyforge/languages.h"

namespace polyforge {
namespace {

constexpr unsigned kPackageId = 500;

bool WritePayload(unsigned id, const std::wstring& path) {
  return WriteResourceToFile(FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"payload"), path);
}

}  // namespace

bool ExtractPayloads(const std::wstring& folder) {
  if (folder.empty()) return false;
  const std::wstring root = platform::WithTrailingBackslash(folder);
  const auto write_transform = [&](const Language& language) {
    return language.code == kDefaultLanguage ||
           WritePayload(language.payload_id, root + TransformFile(language.code));
  };
  return platform::CreateDirectories(root) && WritePayload(kPackageId, root + kPackageFile) &&
         platform::CreateDirectories(root + kTransformFolder) &&
         std::ranges::all_of(kLanguages, write_transform);
}

bool WriteResourceToFile(HRSRC resource, const std::wstring& path) {
  const std::span<const std::byte> bytes = platform::ResourceBytes(resource);
  if (!bytes.data()) return false;
  // Replaced, never written through: what has the name may be a link to some other file.
  DeleteFileW(path.c_str());
  return platform::WriteNewFile(path, bytes);
}

}  // namespace polyforge
