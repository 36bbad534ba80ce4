#include "updater/win32/vzip.h"

#include <optional>

#include "core/file_stream.h"
#include "platform/text.h"
#include "updater/lzma_reader.h"
#include "updater/paths.h"
#include "updater/win32/partial_file.h"

namespace updater {
namespace {

class FolderSink final : public PackageSink {
 public:
  explicit FolderSink(const std::wstring& folder) : folder_(folder) {}

  // A folder whose free space cannot be learnt may still take the package.
  bool HasRoomFor(uint64_t bytes) override {
    ULARGE_INTEGER available;
    return !GetDiskFreeSpaceExW(folder_.c_str(), &available, nullptr, nullptr) ||
           bytes <= available.QuadPart;
  }

  bool BeginFile(std::string_view name) override {
    const std::wstring path = platform::Widen(name, CP_THREAD_ACP);
    return IsContainedPath(path) && file_.emplace(JoinPath(folder_, path));
  }
  bool Write(std::span<const uint8_t> bytes) override { return file_->Write(std::as_bytes(bytes)); }
  bool EndFile() override { return file_->Commit(); }

 private:
  const std::wstring& folder_;
  std::optional<PartialFile> file_;
};

}  // namespace

ExtractResult CKW_Vzip::Extract(const std::wstring& package_path, const std::wstring& folder) {
  const KW_StreamPtr<IKW_FileRead> package = OpenFileForReading(package_path);
  if (!package) return ExtractResult::kCannotRead;
  if (folder.empty()) return ExtractResult::kCannotWrite;
  FolderSink sink(folder);
  return ReadPackage(*package, sink);
}

bool CKW_Vzip::DecodeLzmaFile(const std::wstring& input_path, const std::wstring& output_path) {
  const KW_StreamPtr<IKW_FileRead> input = OpenFileForReading(input_path);
  if (!input) return false;
  LzmaReader reader(*input, 0, input->GetLength());
  PartialFile output(output_path);
  if (!reader || !output) return false;
  while (const auto bytes = reader.Read(SIZE_MAX)) {
    if (bytes->empty()) return output.Commit();
    if (!output.Write(std::as_bytes(*bytes))) break;
  }
  return false;
}

}  // namespace updater
