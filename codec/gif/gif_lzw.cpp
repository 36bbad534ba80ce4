/*
 * Turns LZW codes into bytes a batch at a time: DecodeBatch fills batch_, and Decode copies from
 * there into the caller's room, with decoded_ marking what is still to be handed out. A new batch
 * runs only while after_batch_ is kFull; Start sets it to kInputUsedUp, so nothing decodes before
 * SetInput. state_ carries the unread bits, the code width and the previous code from one batch or
 * input to the next.
 */
#include "codec/gif/gif_lzw.h"

#include <algorithm>

#include "core/byte_order.h"

bool KW_GifLzwDecoder::Start(int minimum_code_size) {
  if (minimum_code_size >= kWidestCode) return false;
  minimum_code_size_ = minimum_code_size;
  clear_code_ = 1u << minimum_code_size;
  for (uint32_t code = 0; code < clear_code_; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    table_[code] = {.tail = byte, .prefix = 0, .length = 1, .first = byte};
  }
  state_ = {};
  ClearTable(state_);
  decoded_ = {};
  after_batch_ = Result::kInputUsedUp;
  return true;
}

void KW_GifLzwDecoder::SetInput(std::span<const uint8_t> data) {
  state_.next = data.data();
  state_.end = data.data() + data.size();
  after_batch_ = Result::kFull;
}

KW_GifLzwDecoder::Result KW_GifLzwDecoder::Decode(std::span<uint8_t>& room) {
  for (;;) {
    // Decoded bytes go out before after_batch_ is looked at, so those ahead of an error or end
    // code still arrive. A room that is exactly filled reports kFull even then.
    const size_t count = std::min(room.size(), decoded_.size());
    std::copy_n(decoded_.begin(), count, room.begin());
    room = room.subspan(count);
    decoded_ = decoded_.subspan(count);
    if (room.empty()) return Result::kFull;
    if (after_batch_ != Result::kFull) return after_batch_;
    after_batch_ = DecodeBatch();
  }
}

KW_GifLzwDecoder::Result KW_GifLzwDecoder::Discard() {
  while (after_batch_ == Result::kFull) after_batch_ = DecodeBatch();
  decoded_ = {};
  return after_batch_;
}

// False when the input does not hold another code.
inline bool KW_GifLzwDecoder::Refill(State& state) {
  if (state.end - state.next >= 8) [[likely]] {
    state.bits |= LoadLittleEndian<uint64_t>(state.next) << state.bit_count;
    // Only whole bytes count: with 11 bits held, next moves (63 - 11) >> 3 = 6 bytes and 11 | 56
    // gives 59. Bits loaded above bit_count belong to the byte at next, and ORing them in again
    // later changes nothing.
    state.next += (63 - state.bit_count) >> 3;
    state.bit_count |= 56;
    return true;
  }
  for (; state.bit_count < 56 && state.next != state.end; state.bit_count += 8) {
    state.bits |= uint64_t{*state.next++} << state.bit_count;
  }
  return state.bit_count >= state.width;
}

inline void KW_GifLzwDecoder::ClearTable(State& state) const {
  state.width = minimum_code_size_ + 1;
  state.next_code = clear_code_ + 2;
  state.previous = kNoCode;
}

// Adds the previous string with one more byte.
inline void KW_GifLzwDecoder::AddString(State& state, uint8_t last_byte) {
  const String& previous = table_[state.previous];
  // After a previous string of 10 bytes, the new byte goes to bits 16 to 23 of a copied tail.
  // After one of 8 the tail is full, so a new tail starts and the prefix is the previous code
  // itself.
  const uint32_t in_tail = previous.length % kChunk;
  // Masks in place of a branch, which would be mispredicted at every eighth byte of a string.
  const uint64_t same_chunk = 0 - uint64_t{in_tail != 0};
  table_[state.next_code] = {
      .tail = (previous.tail & same_chunk) | uint64_t{last_byte} << 8 * in_tail,
      .prefix =
          static_cast<uint16_t>((previous.prefix & same_chunk) | (state.previous & ~same_chunk)),
      .length = static_cast<uint16_t>(previous.length + 1),
      .first = previous.first};
  // With width 3, adding code 7 makes next_code 8 and the width 4.
  if (++state.next_code >> state.width != 0 && state.width < kWidestCode) [[unlikely]]
    ++state.width;
}

// Writes up to seven bytes beyond the end that it returns.
inline uint8_t* KW_GifLzwDecoder::WriteString(uint32_t code, uint8_t* dest) const {
  const String* string = &table_[code];
  const uint32_t length = string->length;
  for (uint32_t offset = (length - 1) / kChunk * kChunk;; offset -= kChunk) {
    StoreLittleEndian(dest + offset, string->tail);
    if (offset == 0) return dest + length;
    string = &table_[string->prefix];
  }
}

KW_GifLzwDecoder::Result KW_GifLzwDecoder::DecodeBatch() {
  State state = state_;
  uint8_t* out = batch_.data();
  const uint32_t clear_code = clear_code_;
  const auto stop = [&](Result result) {
    state_ = state;
    decoded_ = {batch_.data(), out};
    return result;
  };

  while (out < batch_.data() + kBatch) {
    if (state.bit_count < state.width && !Refill(state)) return stop(Result::kInputUsedUp);
    const auto code = static_cast<uint32_t>(state.bits) & ((1u << state.width) - 1);
    state.bits >>= state.width;
    state.bit_count -= state.width;

    // Unsigned wrap-around puts literals far above 1, so one comparison finds both the clear code
    // and the end code that follows it.
    if (code - clear_code <= 1) [[unlikely]] {
      if (code != clear_code) return stop(Result::kEndCode);
      ClearTable(state);
      continue;
    }
    if (state.previous == kNoCode) [[unlikely]] {
      if (code > clear_code) return stop(Result::kFirstCodeNoLiteral);
    } else if (state.next_code < kCodeCount) {
      if (code > state.next_code) [[unlikely]]
        return stop(Result::kUnknownCode);
      // A code may name the very string that it completes, which starts as the previous one does.
      table_[state.next_code].first = table_[state.previous].first;
      // With "ab" as the previous string and code equal to next_code, this adds "aba". It must
      // precede WriteString, which may write that new entry.
      AddString(state, table_[code].first);
    }
    out = WriteString(code, out);
    state.previous = code;
  }
  return stop(Result::kFull);
}
