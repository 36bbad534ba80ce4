/*
 * Encodes packed rows as T.6 data. Each row is turned into a list of changes and coded against the
 * list of the row above, the first one against white; then the lists are swapped. Code words go
 * straight into room reserved for the worst case of a row, so the writer checks no bounds. Bits
 * that do not fill a byte stay with the writer until the next row, or until Finish commits them.
 */
#include "codec/fax/fax_encoder.h"

#include <utility>

#include "codec/fax/fax_changes.h"
#include "codec/fax/fax_codes.h"
#include "codec/output_buffer.h"
#include "codec/row_size.h"
#include "core/byte_order.h"

namespace codec::fax {
namespace {

// Writes code words into memory that has been reserved, with a word to spare.
class BitWriter {
 public:
  void MoveTo(uint8_t* next) { next_ = next; }

  // Stores a whole word each time but moves on only by full bytes: 5 waiting bits and a code of 6
  // make 11, so `next_` advances by 1 and 3 bits wait.
  void KW_FaxPutBits(Code code) {
    pending_ = pending_ << code.length | code.bits;
    pending_count_ += code.length;
    // Pushes out the bits of earlier codes that pending_ still holds at its top. The count must
    // not be 0 here, as a shift by 64 is undefined.
    StoreBigEndian(next_, pending_ << (64 - pending_count_));
    next_ += pending_count_ / 8;
    pending_count_ %= 8;
  }

  // The byte being filled. Its bits so far are already there, followed by zeros.
  uint8_t* next() const { return next_; }
  bool has_partial_byte() const { return pending_count_ != 0; }

 private:
  uint8_t* next_ = nullptr;
  uint64_t pending_ = 0;
  unsigned pending_count_ = 0;
};

[[gnu::always_inline]] inline void KW_FaxEncodeRun(BitWriter& output, int32_t run, Color color) {
  for (; run >= kLongestMakeUp; run -= kLongestMakeUp) {
    output.KW_FaxPutBits(MakeUpCode(color, kLongestMakeUp));
  }
  if (run >= kMakeUpUnit) output.KW_FaxPutBits(MakeUpCode(color, run - run % kMakeUpUnit));
  // A terminating code is needed even for 0, as it ends the run. With T.4's unit of 64 and longest
  // make-up of 2560, a run of 5000 is coded as 2560, 2432 and 8.
  output.KW_FaxPutBits(kTerminatingCodes[color][run % kMakeUpUnit]);
}

// The writer is passed and returned by value, so the caller has to keep the result.
BitWriter KW_FaxEncode2DRow(BitWriter output, const ChangeList& reference, const ChangeList& row) {
  const int32_t width = row.width();
  const int32_t* a1 = row.changes().data();
  ReferenceCursor above(reference);
  int32_t a0 = 0;
  for (Color color = kWhite;;) {
    const int32_t offset = *a1 - above.b1();
    // The run above ends before the current one does: with b1 at 10, b2 at 20 and a1 at 30, a pass
    // moves a0 to 20. The colour and a1 stay as they are.
    if (above.b2() < *a1) {
      output.KW_FaxPutBits(kPassCode);
      a0 = above.b2();
      above.MoveKeepingColor(a0);
    } else if (offset >= -kMaxVerticalOffset && offset <= kMaxVerticalOffset) {
      output.KW_FaxPutBits(kVerticalCodes[offset + kMaxVerticalOffset]);
      a0 = *a1++;
      if (a0 == width) return output;
      color = Opposite(color);
      if (offset == 0) {
        above.MoveToB1();
      } else {
        // After a shift to the left, a change that the cursor has already passed may again lie to
        // the right of a0, so the search starts one step back.
        above.MoveChangingColor(a0);
      }
    } else {
      output.KW_FaxPutBits(kHorizontalCode);
      KW_FaxEncodeRun(output, a1[0] - a0, color);
      // After the last change, a1[1] is one of the width marks behind the list, so the run reaches
      // the end of the row.
      KW_FaxEncodeRun(output, a1[1] - a1[0], Opposite(color));
      a0 = a1[1];
      if (a0 == width) return output;
      a1 += 2;
      above.MoveKeepingColor(a0);
    }
  }
}

class KW_FaxG4Encoder {
 public:
  bool Allocate(int32_t width) {
    return current_.Allocate(width, width) && reference_.Allocate(width, width);
  }

  bool AddRow(std::span<const uint8_t> pixels) {
    KW_FaxFindChanges(pixels, current_);
    // Must follow KW_FaxFindChanges, since the estimate counts the changes of the current row.
    if (!output_.Reserve(MostRowBytes())) return false;
    // Reserving may move the buffer, so the writer gets its address anew for each row. Its waiting
    // bits are stored again with the next code.
    writer_.MoveTo(output_.room().data());
    writer_ = KW_FaxEncode2DRow(writer_, reference_, current_);
    output_.Commit(writer_.next() - output_.room().data());
    std::swap(current_, reference_);
    return true;
  }

  KW_Buffer<uint8_t> Finish() {
    // The byte is already in place, padded with zeros; it only has to be counted.
    if (writer_.has_partial_byte()) output_.Commit(1);
    return output_.Take();
  }

 private:
  // A run costs at most a mode, a make-up and a terminating code, and one more code for each
  // longest make-up in it. Passes cost less than a byte for each change of the reference row.
  uint64_t MostRowBytes() const {
    constexpr uint64_t kMostBytesPerCode = (kLongestRunCode + 7) / 8;
    const uint64_t runs = current_.changes().size() + 2;
    const uint64_t codes = 3 * runs + current_.width() / kLongestMakeUp;
    // The last term covers the full word that KW_FaxPutBits stores even for a short code. With
    // T.4's 13-bit longest code, a white row of 1728 below another white one reserves 6 * 2 + 0 +
    // 8 = 20 bytes.
    return codes * kMostBytesPerCode + reference_.changes().size() + sizeof(uint64_t);
  }

  ChangeList current_;
  ChangeList reference_;
  OutputBuffer output_;
  BitWriter writer_;
};

}  // namespace
}  // namespace codec::fax

std::optional<KW_Buffer<uint8_t>> KW_FaxEncodeG4Image(std::span<const uint8_t> source,
                                                      int32_t width, int32_t height,
                                                      int32_t pitch) {
  const std::optional<int32_t> row_bytes = codec::RowBytes({width});
  if (!row_bytes || width == 0 || height <= 0 || pitch < *row_bytes) return std::nullopt;
  // The last row may lack its padding: three rows of 13 bytes at a pitch of 16 need 45 bytes. The
  // 64-bit product cannot overflow.
  if (std::cmp_less(source.size(), int64_t{pitch} * (height - 1) + *row_bytes)) return std::nullopt;

  codec::fax::KW_FaxG4Encoder encoder;
  if (!encoder.Allocate(width)) return std::nullopt;
  for (int32_t y = 0; y < height; ++y) {
    if (!encoder.AddRow(source.subspan(static_cast<size_t>(y) * pitch, *row_bytes))) {
      return std::nullopt;
    }
  }
  return encoder.Finish();
}
