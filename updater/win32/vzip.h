#pragma once

#include <string>

#include "updater/package_reader.h"

namespace updater {

// Unpacks packages on disk.
class CKW_Vzip {
 public:
  // Writes the package's files into `folder`, and never outside it. After a failure the files
  // before the failing one stay.
  static ExtractResult Extract(const std::wstring& package_path, const std::wstring& folder);

  // Decodes a file in the LZMA "alone" layout. After a failure there is no new output file.
  static bool DecodeLzmaFile(const std::wstring& input_path, const std::wstring& output_path);
};

}  // namespace updater
