// What the codec fuzzers have in common.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "codec/dib_attribute.h"
#include "codec/module_manager.h"
#include "testbed/imagetool/loaders.h"
#include "tests/support/allocation_probe.h"

namespace fuzz {

using imagetool::Bytes;

inline constexpr uint64_t kMostSamples = 1 << 20;

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The modules with little memory, so that a huge size in the input is a refusal and not a long
// wait.
class Harness {
 public:
  Harness() {
    probe_.LimitLiveBytes(32 << 20);
    attribute.exif = &exif_;
  }

  // Nothing when the file is refused.
  template <class Loader>
  std::optional<imagetool::Frames> Load(Loader load, Bytes file, size_t piece_size = SIZE_MAX) {
    try {
      return load(*modules, file,
                  {.most_frames = 3, .most_samples = kMostSamples, .piece_size = piece_size});
    } catch (const imagetool::LoadError&) {
      return std::nullopt;
    }
  }

 private:
  test::AllocationProbe probe_;
  CKW_DIBExif exif_;

 public:
  const std::unique_ptr<CCodec_ModuleManager> modules = CCodec_ModuleManager::Create();
  CKW_DIBAttribute attribute;
};

// A size for pieces that varies with the input.
inline size_t PieceSize(Bytes file) { return 1 + file.size() % 61; }

// The first bytes of the input of a fuzzer whose streams do not describe themselves.
struct StreamSettings {
  static std::optional<StreamSettings> TakeFrom(Bytes& input) {
    ByteReader reader(input);
    StreamSettings settings;
    auto& [width, height, mode, flags, colors, bits, columns] = settings;
    if (!reader.ReadLittleEndianFields(width, height, mode, flags, colors, bits, columns)) {
      return std::nullopt;
    }
    input = reader.Rest();
    return settings;
  }

  KW_PredictorParameters predictor() const { return {mode, colors, bits, columns}; }

  int16_t width;
  uint8_t height;
  uint8_t mode;
  uint8_t flags;
  int8_t colors;
  int8_t bits;
  int8_t columns;
};

// The rows, with their padding, up to the first that is missing.
inline std::vector<uint8_t> ReadRows(ICodec_ScanlineDecoder& decoder) {
  std::vector<uint8_t> rows;
  for (int32_t y = 0; rows.size() < kMostSamples; ++y) {
    const uint8_t* row = decoder.GetRowData(y);
    if (!row) break;
    rows.insert(rows.end(), row, row + decoder.GetPitch());
  }
  return rows;
}

}  // namespace fuzz
