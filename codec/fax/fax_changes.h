#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/owned_memory.h"

// The coders work on changing elements (T.4, 4.2.1.3.1), not on pixels: a row is the strictly
// increasing list of the columns at which its colour changes, starting from white.
namespace codec::fax {

// Appends to a list of changes. Small enough to stay in a register.
class ChangeWriter {
 public:
  explicit ChangeWriter(int32_t* first) : end_(first) {}

  // `column` must not lie before the last change. Two changes in one column cancel each other.
  void Add(int32_t column) {
    if (end_[-1] == column) [[unlikely]] {
      --end_;
    } else {
      *end_++ = column;
    }
  }
  int32_t* end() const { return end_; }

 private:
  int32_t* end_;
};

// The changes of one row. They are preceded by -1 and followed by copies of the row's width, so
// that searches need no bounds checks.
class ChangeList {
 public:
  // Makes room for a row that has at most `most_changes`, and makes it all white.
  [[nodiscard]] bool Allocate(int32_t width, uint64_t most_changes);

  ChangeWriter BeginRow() { return ChangeWriter(first()); }
  // A change in column `width`, if one was added, is dropped.
  void EndRow(const ChangeWriter& writer);
  void MakeWhite() { EndRow(BeginRow()); }

  int32_t width() const { return width_; }
  std::span<const int32_t> changes() const { return {first(), count_}; }

 private:
  int32_t* first() { return storage_.data() + 1; }
  const int32_t* first() const { return storage_.data() + 1; }

  KW_Buffer<int32_t> storage_;
  size_t count_ = 0;
  int32_t width_ = 0;
};

// Follows b1 and b2 along the reference row while a row is coded.
class ReferenceCursor {
 public:
  explicit ReferenceCursor(const ChangeList& reference) : b1_(reference.changes().data()) {}

  int32_t b1() const { return b1_[0]; }
  int32_t b2() const { return b1_[1]; }

  // The three ways in which a0 moves on; it must still lie inside the row.
  void MoveToB1() { ++b1_; }
  void MoveKeepingColor(int32_t a0) {
    while (*b1_ <= a0) b1_ += 2;
  }
  void MoveChangingColor(int32_t a0) {
    --b1_;
    MoveKeepingColor(a0);
  }

 private:
  const int32_t* b1_;
};

// Lists the changes of a packed row, in which 1 is white. `row` holds at least the list's width.
void KW_FaxFindChanges(std::span<const uint8_t> row, ChangeList& list);

// Writes the whole of `row`, which holds at least the list's width; its padding comes out white.
void KW_FaxPaintRow(const ChangeList& list, bool black_is_1, std::span<uint8_t> row);

}  // namespace codec::fax
