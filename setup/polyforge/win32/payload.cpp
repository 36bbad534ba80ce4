/*
 * Unpacks the installer package and its language transforms from the program's resources. The path
 * overload opens or makes the folder and passes its handle to the other one, which writes the
 * package first and then the transforms in a folder below. WritePayload clears each name before
 * WriteResourceToFile creates the file, since creation fails on a name in use. The first failure
 * ends the extraction.
 */
#include "setup/polyforge/win32/payload.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/protected_files.h"
#include "platform/resources.h"
#include "setup/polyforge/installer_job.h"
#include "setup/polyforge/languages.h"

namespace polyforge {
namespace {

constexpr unsigned kPackageId = 500;

bool WritePayload(unsigned id, HANDLE folder, const std::wstring& name) {
  const HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), L"payload");
  // Replaced, never written through: what has the name may have other names too.
  return resource && platform::DeleteFileIn(folder, name) &&
         WriteResourceToFile(resource, folder, name);
}

}  // namespace

bool ExtractPayloads(HANDLE folder) {
  if (!WritePayload(kPackageId, folder, kPackageFile)) return false;
  std::wstring transforms = kTransformFolder;
  transforms.pop_back();
  const platform::UniqueHandle transform_folder =
      platform::OpenOrCreateFolder(folder, transforms, nullptr);
  const auto write_transform = [&](const Language& language) {
    // The default language counts as done without a file.
    return language.code == kDefaultLanguage ||
           WritePayload(language.payload_id, transform_folder.get(),
                        std::wstring(language.code) + L".mst");
  };
  return transform_folder && std::ranges::all_of(kLanguages, write_transform);
}

bool ExtractPayloads(const std::wstring& folder) {
  if (folder.empty()) return false;
  const platform::UniqueHandle held = platform::OpenOrCreateFolders(folder, nullptr);
  return held && ExtractPayloads(held.get());
}

bool WriteResourceToFile(HRSRC resource, HANDLE folder, const std::wstring& name) {
  const std::span<const std::byte> bytes = platform::ResourceBytes(resource);
  if (!bytes.data()) return false;
  platform::UniqueFile file = platform::CreateNewFile(folder, name, nullptr);
  // Closing by hand makes a failed close count as a failed write. After an earlier failure the
  // handle is not released, and its owner closes it.
  return file && platform::WriteAll(file, bytes) && CloseHandle(file.release());
}

}  // namespace polyforge
