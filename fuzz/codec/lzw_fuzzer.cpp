/*
 * Checks the module's LZW decoding against a plain decoder that keeps its table as strings. A
 * first run with a predictor has its result ignored; the second, without one, must match PlainLzw
 * wherever that reaches a regular end.
 */
#include <algorithm>
#include <bit>
#include <string>

#include "fuzz/codec/harness.h"

namespace {

// The textbook decoder, as the judge of ours. It gives up at the first code that is not known.
std::optional<std::string> PlainLzw(fuzz::Bytes input, int early_change) {
  constexpr size_t kClear = 256, kEnd = 257;
  std::vector<std::string> table(kEnd + 1);
  for (size_t code = 0; code < kClear; ++code) table[code] = static_cast<char>(code);
  std::string output, previous;
  for (size_t position = 0; output.size() < fuzz::kMostSamples;) {
    // The table has 258 entries after a clear, so codes begin at 9 bits. They grow to 10 bits at
    // 511 entries with early change and at 512 without.
    const size_t width = std::min<size_t>(std::bit_width(table.size() + early_change), 12);
    if (position + width > input.size() * 8) return output;
    size_t code = 0;
    for (const size_t end = position + width; position < end; ++position) {
      code = code << 1 | (input[position / 8] >> (7 - position % 8) & 1);
    }
    if (code == kEnd) return output;
    if (code == kClear) {
      table.resize(kEnd + 1);
      previous.clear();
      continue;
    }
    // A code equal to the table size means the entry about to be added. After "A", code 258 yields
    // "AA", the previous string plus its own first character. Right after a clear there is no
    // previous string, so that code is unknown.
    if (code >= table.size() + !previous.empty()) break;
    if (!previous.empty())
      table.push_back(previous + (code < table.size() ? table[code] : previous)[0]);
    output += previous = table[code];
  }
  // Output that reaches the sample limit also ends here, and is not compared.
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  fuzz::Bytes input(data, size);
  const auto settings = fuzz::StreamSettings::TakeFrom(input);
  if (!settings) return 0;
  ICodec_FlateModule& flate = *harness.modules->flate_module();
  const bool early_change = settings->flags & 1;
  flate.DecodeFlateOrLzw(input, {true, early_change, settings->predictor()});

  const auto ours = flate.DecodeFlateOrLzw(input, {true, early_change});
  if (const std::optional<std::string> expected = PlainLzw(input, early_change)) {
    // A refusal by the module counts as empty output.
    fuzz::Check(*expected == (ours ? std::string(ours->data.begin(), ours->data.end()) : ""));
  }
  return 0;
}
