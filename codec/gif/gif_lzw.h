#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/object.h"

// The LZW of GIF (appendix F of GIF89a): codes of up to 12 bits, least significant bit first.
class KW_GifLzwDecoder : public CKW_Object {
 public:
  enum class Result { kFull, kEndCode, kInputUsedUp, kUnknownCode, kFirstCodeNoLiteral };

  // User-provided, so that making one does not zero the tables.
  KW_GifLzwDecoder() {}

  // False when codes would start out wider than 12 bits.
  [[nodiscard]] bool Start(int minimum_code_size);
  // Comes after Start and after each kInputUsedUp. The data must stay valid until the next of them.
  void SetInput(std::span<const uint8_t> data);
  // Writes to the front of `room` and drops that part from it.
  Result Decode(std::span<uint8_t>& room);
  // Checks the rest of the input and drops what it decodes to. Never kFull.
  Result Discard();

 private:
  static constexpr int kWidestCode = 12;
  static constexpr uint32_t kCodeCount = 1 << kWidestCode;
  static constexpr uint32_t kNoCode = kCodeCount;
  static constexpr uint32_t kChunk = sizeof(uint64_t);
  static constexpr size_t kBatch = 4096;

  // A string is its prefix, whose length is a multiple of eight, and a tail of one to eight bytes,
  // so that it is written eight bytes at a step.
  struct String {
    uint64_t tail;
    uint16_t prefix;
    uint16_t length;
    uint8_t first;
  };

  // What changes with every code; the inner loop works on a copy that stays in registers.
  struct State {
    const uint8_t* next = nullptr;
    const uint8_t* end = nullptr;
    uint64_t bits = 0;
    int bit_count = 0;
    int width = 0;
    uint32_t next_code = 0;
    uint32_t previous = kNoCode;
  };

  static bool Refill(State& state);
  void ClearTable(State& state) const;
  void AddString(State& state, uint8_t last_byte);
  uint8_t* WriteString(uint32_t code, uint8_t* dest) const;
  // Decodes into `batch_`. kFull says that there may be more.
  Result DecodeBatch();

  int minimum_code_size_ = 0;
  uint32_t clear_code_ = 0;
  State state_;
  // The part of `batch_` that has not been handed out, and the reason why the batch ended.
  std::span<const uint8_t> decoded_;
  Result after_batch_ = Result::kInputUsedUp;
  std::array<String, kCodeCount> table_;
  std::array<uint8_t, kBatch + kCodeCount + kChunk> batch_;
};
