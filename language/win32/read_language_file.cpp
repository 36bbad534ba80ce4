#include "language/win32/read_language_file.h"

#include <utility>

#include "core/file_stream.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/win32/overrides.h"

namespace language {

std::optional<LanguageTree> ReadLanguageFile(const std::wstring& path) {
  const KW_StreamPtr<IKW_FileRead> file = OpenFileForReading(path);
  if (!file) return std::nullopt;
  if (file->GetLength() > kLongestFile) return nullptr;
  std::string contents(file->GetLength(), '\0');
  if (!file->ReadAt(contents.data(), 0, static_cast<int32_t>(contents.size()))) return nullptr;
  return ParseLanguageFile(platform::GetFileName(path), std::move(contents),
                           platform::Narrow(settings::Get(settings::kLanguageFileKey)));
}

}  // namespace language
