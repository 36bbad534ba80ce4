/*
 * Keeps the indirect objects of a PDF, importing those of a source file when they are first asked
 * for. `objects_` owns each object from then on, so its address holds and changes to it last,
 * while new objects get numbers above the highest one in the file. `page_numbers_` gives the page
 * order and `page_indices_` its inverse; InsertPage has to keep both in step with the Kids array
 * of the page tree.
 */
#include "testbed/editor/pdf/document.h"

#include <climits>
#include <stdexcept>

#include "testbed/editor/pdf/source_file.h"

namespace editor::pdf {

Document::Document() {
  Dictionary& root = Add(std::make_unique<Dictionary>());
  Dictionary& tree = Add(std::make_unique<Dictionary>());
  root_number_ = root.number;
  root.Set("Type", MakeName("Catalog"));
  root.Set("Pages", ReferenceTo(tree));
  tree.Set("Type", MakeName("Pages"));
  tree.Set("Kids", std::make_unique<Array>());
  tree.Set("Count", MakeInteger(0));
}

Document::Document(std::string file_bytes)
    : source_(std::make_unique<SourceFile>(std::move(file_bytes))),
      page_numbers_(source_->page_numbers()),
      root_number_(source_->root_number()),
      highest_number_(source_->highest_number()) {
  IndexPagesFrom(0);
}

// Defined here because destroying `source_` needs the full SourceFile, which the header only
// declares.
Document::~Document() = default;

Object* Document::Find(int number) {
  if (const auto found = objects_.find(number); found != objects_.end()) return found->second.get();
  // The source builds a new tree at each call, so the first result must be kept, or edits to it
  // would be lost.
  std::unique_ptr<Object> imported = source_ ? source_->Import(number, *this) : nullptr;
  if (!imported) return nullptr;
  imported->number = number;
  return (objects_[number] = std::move(imported)).get();
}

Object& Document::AddObject(std::unique_ptr<Object> object) {
  // Direct follows a single step, so a reference stored as an indirect object would reach callers
  // unresolved.
  if (object->type == PdfType::kReference) throw std::logic_error("a reference cannot be indirect");
  if (highest_number_ == INT_MAX) throw std::length_error("no object number is left");
  object->number = ++highest_number_;
  return *(objects_[highest_number_] = std::move(object));
}

std::unique_ptr<Reference> Document::AddStream(std::string bytes) {
  Stream& stream = Add(std::make_unique<Stream>());
  stream.SetPlain(std::move(bytes));
  return ReferenceTo(stream);
}

std::optional<uint32_t> Document::Permissions() const {
  return source_ ? source_->Permissions() : std::nullopt;
}

Dictionary* Document::Page(int index) {
  return index >= 0 && index < PageCount() ? As<Dictionary>(Find(page_numbers_[index])) : nullptr;
}

int Document::PageIndex(int number) const {
  const auto found = page_indices_.find(number);
  return found == page_indices_.end() ? -1 : found->second;
}

Dictionary* Document::InsertPage(int index) {
  Dictionary* tree = Root() ? As<Dictionary>(Root()->Get("Pages")) : nullptr;
  Array* kids = tree ? As<Array>(tree->Get("Kids")) : nullptr;
  // One index serves both lists, so Kids must have one entry per page. Three pages under one
  // intermediate node give one kid against three pages, and the insertion is refused before
  // anything has changed.
  if (!kids || kids->items.size() != page_numbers_.size()) return nullptr;
  // An index equal to the page count is allowed and appends the page.
  if (index < 0 || index > PageCount()) return nullptr;

  Dictionary& page = Add(std::make_unique<Dictionary>());
  page.Set("Type", MakeName("Page"));
  page.Set("Parent", ReferenceTo(*tree));
  kids->items.insert(kids->items.begin() + index, ReferenceTo(page));
  page_numbers_.insert(page_numbers_.begin() + index, page.number);
  // PageCount already includes the new page here, because its number went into `page_numbers_`
  // first.
  tree->Set("Count", MakeInteger(PageCount()));
  IndexPagesFrom(index);
  return &page;
}

// Pages before `first` keep their indices. Inserting at 1 into three pages rewrites the entries
// for indices 1 to 3.
void Document::IndexPagesFrom(int first) {
  for (int index = first; index < PageCount(); ++index) page_indices_[page_numbers_[index]] = index;
}

}  // namespace editor::pdf
