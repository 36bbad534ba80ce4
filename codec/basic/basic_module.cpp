#include "codec/basic/basic_module.h"

#include <algorithm>
#include <array>

#include "core/byte_order.h"
#include "core/checked_math.h"

namespace {

using Bytes = std::span<const uint8_t>;

// Collects an encoder's output, or only measures it when it has no destination.
class Output {
 public:
  explicit Output(uint8_t* dest) : dest_(dest) {}

  void Put(uint8_t byte) {
    if (dest_) dest_[size_] = byte;
    ++size_;
  }
  void Put(Bytes bytes) {
    if (dest_) std::ranges::copy(bytes, dest_ + size_);
    size_ += bytes.size();
  }
  uint64_t size() const { return size_; }

 private:
  uint8_t* dest_;
  uint64_t size_ = 0;
};

void WriteRunLength(Bytes source, Output& output) {
  constexpr size_t kLongestRun = 128;
  constexpr int kRepeatBase = 257;
  constexpr uint8_t kEndOfData = 128;

  while (!source.empty()) {
    const Bytes window = source.first(std::min(source.size(), kLongestRun));
    auto run_end = std::ranges::adjacent_find(window);
    if (run_end == window.begin()) {
      run_end = std::ranges::find_if(window, [&](uint8_t byte) { return byte != window[0]; });
      output.Put(static_cast<uint8_t>(kRepeatBase - (run_end - window.begin())));
      output.Put(window[0]);
    } else {
      output.Put(static_cast<uint8_t>(run_end - window.begin() - 1));
      output.Put(Bytes(window.begin(), run_end));
    }
    source = source.subspan(run_end - window.begin());
  }
  output.Put(kEndOfData);
}

std::array<uint8_t, 5> Base85Digits(uint32_t group) {
  std::array<uint8_t, 5> digits;
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, group /= 85) {
    *digit = static_cast<uint8_t>('!' + group % 85);
  }
  return digits;
}

void WriteAscii85(Bytes source, Output& output) {
  constexpr size_t kGroupSize = 4;
  constexpr uint64_t kLineLength = 75;
  constexpr uint8_t kLineBreak[] = {'\r', '\n'};
  constexpr uint8_t kEndOfData[] = {'~', '>'};

  uint64_t line_start = 0;
  for (; source.size() >= kGroupSize; source = source.subspan(kGroupSize)) {
    const auto group = LoadBigEndian<uint32_t>(source.data());
    if (group == 0) {
      output.Put('z');
    } else {
      output.Put(Base85Digits(group));
    }
    if (output.size() - line_start >= kLineLength) {
      output.Put(kLineBreak);
      line_start = output.size();
    }
  }
  if (!source.empty()) {
    uint8_t padded[kGroupSize] = {};
    std::ranges::copy(source, padded);
    const auto digits = Base85Digits(LoadBigEndian<uint32_t>(padded));
    output.Put(Bytes(digits).first(source.size() + 1));
  }
  output.Put(kEndOfData);
}

std::optional<KW_Buffer<uint8_t>> MeasureAndWrite(Bytes source, void (*write)(Bytes, Output&)) {
  Output measured(nullptr);
  write(source, measured);
  KW_Buffer<uint8_t> encoded;
  if (!encoded.AllocateUninitialized(SaturatingCast<size_t>(measured.size()))) return std::nullopt;
  Output output(encoded.data());
  write(source, output);
  return encoded;
}

class CCodec_BasicModule final : public ICodec_BasicModule {
 public:
  std::optional<KW_Buffer<uint8_t>> EncodeRunLength(Bytes source) override {
    return MeasureAndWrite(source, WriteRunLength);
  }
  std::optional<KW_Buffer<uint8_t>> EncodeAscii85(Bytes source) override {
    return MeasureAndWrite(source, WriteAscii85);
  }
};

}  // namespace

std::unique_ptr<ICodec_BasicModule> NewBasicModule() {
  return std::make_unique<CCodec_BasicModule>();
}
