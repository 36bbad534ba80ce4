// The indirect objects and the pages of one PDF.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "testbed/editor/pdf/object.h"

namespace editor::pdf {

class SourceFile;

class Document {
 public:
  // A catalog and an empty page tree.
  Document();
  // The contents of a PDF file. Throws std::runtime_error, with a message for the user.
  explicit Document(std::string file_bytes);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Null when no object has that number.
  Object* Find(int number);
  // Gives the object the next free number.
  template <class T>
  T& Add(std::unique_ptr<T> object) {
    return static_cast<T&>(AddObject(std::move(object)));
  }
  std::unique_ptr<Reference> ReferenceTo(const Object& indirect) {
    return std::make_unique<Reference>(*this, indirect.number);
  }
  // Adds a stream of plain bytes and refers to it.
  std::unique_ptr<Reference> AddStream(std::string bytes);

  Dictionary* Root() { return As<Dictionary>(Find(root_number_)); }
  void RemoveRoot() { root_number_ = 0; }
  // The permission bits of an encrypted file.
  std::optional<uint32_t> Permissions() const;

  int PageCount() const { return static_cast<int>(page_numbers_.size()); }
  // Null for an index outside the document.
  Dictionary* Page(int index);
  // -1 for an object that is not a page.
  int PageIndex(int number) const;
  // Null for an index outside the document, or when the page tree is not flat.
  Dictionary* InsertPage(int index);

 private:
  Object& AddObject(std::unique_ptr<Object> object);
  void IndexPagesFrom(int first);

  std::unique_ptr<SourceFile> source_;
  std::unordered_map<int, std::unique_ptr<Object>> objects_;
  std::vector<int> page_numbers_;
  std::unordered_map<int, int> page_indices_;
  int root_number_ = 0;
  int highest_number_ = 0;
};

}  // namespace editor::pdf
