#include "graphics/stretch/resample_weights.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "core/geometry.h"
#include "graphics/bitmap/scale_flags.h"

namespace {

constexpr int64_t kMaxTableBytes = 0x3FFFFFFC;
constexpr int32_t kCubicUnit = 256;

constexpr std::array<int32_t, 513> MakeCubicKernelTable() {
  std::array<int32_t, 513> table{};
  for (size_t k = 0; k < table.size(); ++k) {
    const double x = static_cast<double>(k) / kCubicUnit;
    const double kernel = x < 1 ? (x - 2) * x * x + 1 : ((5 - x) * x - 8) * x + 4;
    table[k] = static_cast<int32_t>(kCubicUnit * kernel + 0.5);
  }
  table[384] = -32;  // The exact value, so that the taps of a midpoint sum to one.
  return table;
}

struct Axis {
  double base;  // Destination coordinate x lies at source coordinate base + x * scale.
  double scale;
  int32_t first;  // The source positions that may be read, inclusive.
  int32_t last;

  int32_t Clamp(double position) const {
    return static_cast<int32_t>(std::clamp<double>(position, first, last));
  }
  double Center(int32_t position) const { return base + (position + 0.5) * scale; }
  // How much of destination pixel `position` the source pixel covers.
  double Overlap(int32_t source, int32_t position) const {
    const double a = (source - base) / scale;
    const double b = (source + 1.0 - base) / scale;
    return std::max(
        0.0, std::min(std::max(a, b), position + 1.0) - std::max<double>(std::min(a, b), position));
  }
};

int32_t RoundedProduct(double fraction, int32_t unit) {
  return KW_Round(static_cast<float>(fraction * unit));
}

// Each filter fills the leading `weights`, which are 0 before, and describes them.
using Filter = Taps (*)(const Axis& axis, int32_t position, std::span<int32_t> weights);

Taps SingleTap(int32_t source, std::span<int32_t> weights) {
  weights[0] = kFullWeight;
  return {source, 1, weights.data()};
}

// Rounds the running total in place of each weight, which makes the sum exact.
void SpreadRounding(const Axis& axis, int32_t position, int32_t start, double total,
                    std::span<int32_t> weights) {
  double covered = 0;
  int32_t given = 0;
  for (int32_t i = 0; i < std::ssize(weights); ++i) {
    covered += axis.Overlap(start + i, position);
    weights[i] = RoundedProduct(covered / total, kFullWeight) - given;
    given += weights[i];
  }
}

Taps BoxFilter(const Axis& axis, int32_t position, std::span<int32_t> weights) {
  const double from = axis.base + position * axis.scale;
  const double to = from + axis.scale;
  const int32_t start = axis.Clamp(std::floor(static_cast<float>(std::min(from, to))));
  const int32_t end = axis.Clamp(std::ceil(static_cast<float>(std::max(from, to))));
  int32_t count = std::min(end - start + 1, static_cast<int32_t>(weights.size()));

  double total = 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    const double overlap = axis.Overlap(start + i, position);
    weights[i] = RoundedProduct(overlap, kFullWeight);
    total += overlap;
    sum += weights[i];
  }
  if (total == 0) return SingleTap(start, weights);
  if (axis.Overlap(start + count - 1, position) == 0) --count;
  // Over hundreds of taps the roundings add up to whole levels of brightness.
  if (std::abs(sum - kFullWeight) >= kFullWeight / 256) {
    SpreadRounding(axis, position, start, total, weights.first(count));
  }
  return {start, count, weights.data()};
}

Taps NearestFilter(const Axis& axis, int32_t position, std::span<int32_t> weights) {
  return SingleTap(axis.Clamp(std::floor(axis.Center(position))), weights);
}

Taps LinearFilter(const Axis& axis, int32_t position, std::span<int32_t> weights) {
  const double center = axis.Center(position) - 0.5;
  const double left = std::floor(center);
  const int32_t start = axis.Clamp(left);
  if (start == axis.Clamp(left + 1)) return SingleTap(start, weights);
  weights[1] = RoundedProduct(center - left, kFullWeight);
  weights[0] = kFullWeight - weights[1];
  return {start, 2, weights.data()};
}

Taps CubicFilter(const Axis& axis, int32_t position, std::span<int32_t> weights) {
  const double center = axis.Center(position) - 0.5;
  const double left = std::floor(center);
  const int32_t fraction = RoundedProduct(center - left, kCubicUnit);
  const int32_t start = axis.Clamp(left - 1);
  // A tap beyond the edge adds its weight to the edge pixel.
  for (int32_t tap = -1; tap <= 2; ++tap) {
    weights[axis.Clamp(left + tap) - start] +=
        KW_CubicKernelTable[std::abs(tap * kCubicUnit - fraction)] * (kFullWeight / kCubicUnit);
  }
  return {start, axis.Clamp(left + 2) - start + 1, weights.data()};
}

Filter ChooseFilter(double scale, uint32_t flags) {
  if (std::abs(scale) >= 1) return BoxFilter;
  if (flags & KW_ScaleBilinear) return LinearFilter;
  return flags & KW_ScaleBicubic ? CubicFilter : NearestFilter;
}

}  // namespace

constinit const std::array<int32_t, 513> KW_CubicKernelTable = MakeCubicKernelTable();

bool CKW_ResampleWeights::Build(int32_t dest_length, int32_t dest_min, int32_t dest_max,
                                int32_t source_length, int32_t source_min, int32_t source_max,
                                uint32_t flags) {
  Release();
  if (dest_length == 0 || dest_min >= dest_max || source_min >= source_max) return false;
  const Axis axis{.base = dest_length < 0 ? source_length : 0.0,
                  .scale = static_cast<float>(source_length) / static_cast<float>(dest_length),
                  .first = source_min,
                  .last = source_max - 1};

  // A box touches at most two more pixels than its width, a cubic four; even, for the pairs.
  const int64_t max_taps = (static_cast<int64_t>(std::ceil(std::abs(axis.scale))) + 3) / 2 * 2;
  const int64_t entry_size = max_taps + kHeaderSize;
  const int64_t entries = int64_t{dest_max} - dest_min;
  if (entries > kMaxTableBytes / (entry_size * int64_t{sizeof(int32_t)}) ||
      !table_.AllocateZeroed(static_cast<size_t>(entries * entry_size), kAllocMayFail)) {
    return false;
  }
  dest_min_ = dest_min;
  entry_size_ = static_cast<size_t>(entry_size);

  const Filter filter = ChooseFilter(axis.scale, flags);
  for (int32_t position = dest_min; position < dest_max; ++position) {
    const auto entry = table_.span().subspan((position - dest_min) * entry_size_, entry_size_);
    const Taps taps = filter(axis, position, entry.subspan(kHeaderSize));
    entry[0] = taps.start;
    entry[1] = taps.count;
  }
  even_ = FindEvenTaps(static_cast<int32_t>(entries));
  return true;
}

std::optional<EvenTaps> CKW_ResampleWeights::FindEvenTaps(int32_t entries) const {
  const Taps first = At(dest_min_);
  const int32_t weight = first.weights[0];
  if (first.count < 2 || first.count > kMaxEvenTaps || weight <= 0 || weight >= kFullWeight) {
    return std::nullopt;
  }
  const int32_t stride =
      entries > 1 && At(dest_min_ + 1).start < first.start ? -first.count : first.count;
  for (int32_t i = 0; i < entries; ++i) {
    const Taps taps = At(dest_min_ + i);
    if (taps.count != first.count || taps.start != first.start + int64_t{i} * stride ||
        !std::all_of(taps.weights, taps.weights + taps.count,
                     [&](int32_t each) { return each == weight; })) {
      return std::nullopt;
    }
  }
  return EvenTaps{.stride = stride, .count = first.count, .weight = weight};
}
