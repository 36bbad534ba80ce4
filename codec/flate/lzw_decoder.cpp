#include "codec/flate/lzw_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <numeric>

#include "codec/bit_reader.h"
#include "codec/output_buffer.h"
#include "core/object.h"

namespace {

constexpr uint32_t kClearCode = 256;
constexpr uint32_t kEndCode = 257;
constexpr uint32_t kFirstFreeCode = 258;
constexpr int kFirstWidth = 9;
constexpr int kLastWidth = 12;
constexpr uint32_t kCodeCount = 1 << kLastWidth;

// Strings are copied in whole chunks, which spill over their end.
constexpr size_t kChunk = 16;
constexpr size_t kRoomForOneString = kCodeCount + kChunk;

// Every string of the table has been written before, so the table points into the output and a code
// costs one copy, not a walk along its prefixes.
class CKW_LzwDecoder : public CKW_Object {
 public:
  CKW_LzwDecoder(std::span<const uint8_t> source, bool early_change)
      : bits_(source),
        early_change_(early_change),
        first_size_(codec::FirstOutputSize(source.size())) {
    std::iota(literals_.begin(), literals_.end(), uint8_t{0});
    for (uint32_t code = 0; code < kClearCode; ++code) table_[code] = {&literals_[code], 1};
  }

  std::optional<KW_DecodedStream> Decode() {
    Result result = MakeRoom(first_size_) ? Result::kCleared : Result::kFailed;
    while (result == Result::kCleared) result = DecodeUntilClear();
    if (result == Result::kFailed || output_.size() == 0 || !output_.Reserve(1))
      return std::nullopt;
    output_.room()[0] = 0;
    return KW_DecodedStream{output_.Take(), bits_.bytes_used()};
  }

 private:
  enum class Result { kCleared, kEnded, kFailed };

  struct String {
    const uint8_t* bytes;
    size_t length;
  };

  // The source may be the previous string plus the first byte of the copy itself.
  static void CopyString(String string, uint8_t* dest) {
    size_t copied = 0;
    do {
      std::memmove(dest + copied, string.bytes + copied, kChunk);
      copied += kChunk;
    } while (copied < string.length);
  }

  // Grows the output, and points the first `table_size` strings at its new place.
  bool MakeRoom(uint64_t count, uint32_t table_size = 0) {
    const auto old_end = reinterpret_cast<uintptr_t>(output_.room().data());
    if (!output_.Reserve(count + kRoomForOneString)) return false;
    for (uint32_t code = kFirstFreeCode; code < table_size; ++code) {
      const uintptr_t distance = old_end - reinterpret_cast<uintptr_t>(table_[code].bytes);
      table_[code].bytes = output_.room().data() - distance;
    }
    return true;
  }

  Result DecodeUntilClear() {
    codec::BitReader bits = bits_;
    uint8_t* out = output_.room().data();
    const uint8_t* out_limit = out + output_.room().size() - kRoomForOneString;
    int width = kFirstWidth;
    // The entry that the coming code completes. The first code has none: it takes kEndCode's place.
    uint32_t pending = kEndCode;
    size_t previous_length = 0;
    bool previous_was_unknown = false;
    Result result = Result::kEnded;

    for (bits.Refill(); bits.available() >= width; bits.Refill()) {
      uint32_t code = bits.Peek(width);
      bits.Skip(width);
      if (code == kClearCode || code == kEndCode) [[unlikely]] {
        if (code == kClearCode) result = Result::kCleared;
        break;
      }
      if (out > out_limit) [[unlikely]] {
        output_.Commit(out - output_.room().data());
        if (!MakeRoom(0, pending)) return Result::kFailed;
        out = output_.room().data();
        out_limit = out + output_.room().size() - kRoomForOneString;
      }
      table_[pending] = {out - previous_length, previous_length + 1};

      // A code that the table does not have yet is taken for the pending one. Data that then goes
      // on with anything but a byte is beyond repair.
      const bool is_last = previous_was_unknown && code > kEndCode;
      previous_was_unknown = code > pending;
      if (previous_was_unknown) [[unlikely]] {
        if (pending == kEndCode) return Result::kFailed;
        code = pending;
      }

      const String string = table_[code];
      const uint8_t first = string.bytes[0];
      CopyString(string, out);
      // The pending string ends in its own first byte, which the copy may have read too early.
      out[code == pending ? previous_length : 0] = first;
      out += string.length;
      previous_length = string.length;
      if (is_last) [[unlikely]]
        break;

      pending = std::min(pending + 1, kCodeCount);
      if (pending + early_change_ == 1u << width && width < kLastWidth) [[unlikely]]
        ++width;
    }
    output_.Commit(out - output_.room().data());
    bits_ = bits;
    return result == Result::kCleared && !MakeRoom(0) ? Result::kFailed : result;
  }

  codec::BitReader bits_;
  const uint32_t early_change_;
  const uint64_t first_size_;
  codec::OutputBuffer output_;
  std::array<uint8_t, kClearCode + kChunk> literals_;
  // The last entry takes what is added to a full table.
  std::array<String, kCodeCount + 1> table_;
};

}  // namespace

std::optional<KW_DecodedStream> KW_DecodeLzw(std::span<const uint8_t> source, bool early_change) {
  const auto decoder = std::make_unique<CKW_LzwDecoder>(source, early_change);
  return decoder ? decoder->Decode() : std::nullopt;
}
