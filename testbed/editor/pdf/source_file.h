// A PDF file that qpdf has opened, from which objects are imported one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <qpdf/QPDF.hh>
#include <string>
#include <unordered_map>
#include <vector>

#include "testbed/editor/pdf/object.h"

namespace editor::pdf {

class SourceFile {
 public:
  // Throws std::runtime_error, with a message for the user, when the file cannot be opened.
  explicit SourceFile(std::string bytes);

  int root_number() const { return root_number_; }
  int highest_number() const { return highest_number_; }
  const std::vector<int>& page_numbers() const { return page_numbers_; }
  // The permission bits of an encrypted file.
  std::optional<uint32_t> Permissions();

  // A new tree for the object, its references bound to `document`; null when there is none.
  std::unique_ptr<Object> Import(int number, Document& document);

 private:
  void ReadStructure();

  std::string bytes_;  // Read by file_ for as long as it lives.
  QPDF file_;
  std::unordered_map<int, QPDFObjectHandle> objects_;
  std::vector<int> page_numbers_;
  int root_number_ = 0;
  int highest_number_ = 0;
};

}  // namespace editor::pdf
