// Decodes a JBIG2 file. Its length decides whether that is done plainly, or also with pauses, which
// must not change the picture, or as an embedded stream into a buffer with an awkward pitch.
#include <cstdlib>
#include <optional>
#include <vector>

#include "codec/jbig2/context.h"

namespace {

using codec::jbig2::KW_Jbig2Context;
using codec::jbig2::KW_Jbig2Image;
using codec::jbig2::KW_Jbig2StreamMode;
using Bytes = std::span<const uint8_t>;

// Runs dry after a while. Large pictures are legal, but would take up all the fuzzer's time.
class RationedMemory final : public CJBig2_Module {
 public:
  void* Alloc(uint32_t size) override { return Realloc(nullptr, size); }
  void* AllocArray(uint32_t count, uint32_t unit) override {
    return Grants(uint64_t{count} * unit) ? heap_.AllocArray(count, unit) : nullptr;
  }
  void* AllocArray3(uint32_t a, uint32_t b, uint32_t c) override {
    return Grants(uint64_t{b} * c) ? AllocArray(a, b * c) : nullptr;
  }
  void* Realloc(void* block, uint32_t size) override {
    return Grants(size) ? heap_.Realloc(block, size) : nullptr;
  }
  void Free(void* block) override { heap_.Free(block); }

 private:
  bool Grants(uint64_t size) {
    if (size > left_) return false;
    left_ -= size;
    return true;
  }

  CPDF_Jbig2Interface heap_;
  uint64_t left_ = 1 << 20;
};

class PauseOften final : public IKW_PauseCheck {
 public:
  bool ShouldPause() override { return ++calls_ % 3 != 0; }

 private:
  uint32_t calls_ = 0;
};

void Finish(KW_Jbig2Context& context) {
  while (context.status() == KW_Jbig2Status::kPaused) context.Continue();
}

// The page's rows without their padding.
std::optional<std::vector<uint8_t>> DecodeFile(Bytes file, IKW_PauseCheck* pause) {
  RationedMemory memory;
  const auto context =
      KW_Jbig2Context::Create(memory, {}, file, KW_Jbig2StreamMode::kFileHeader, pause);
  context->DecodeFirstPage();
  Finish(*context);
  if (context->status() != KW_Jbig2Status::kFinished) return std::nullopt;
  const KW_Jbig2Image& page = context->page().image();
  std::vector<uint8_t> pixels(page.size());
  auto copy = KW_Jbig2Image::Wrap(page.width(), page.height(), page.stride(), pixels.data());
  copy.CombineFrom(0, 0, page, codec::jbig2::KW_Jbig2ComposeOp::kOr);
  return pixels;
}

// The last byte tells how many of the others are global data.
void DecodeEmbedded(Bytes file) {
  constexpr size_t kFileHeaderSize = 13;
  constexpr int32_t kWidth = 203;
  constexpr int32_t kHeight = 150;
  constexpr int32_t kPitch = 26;
  if (file.size() <= kFileHeaderSize) return;
  const Bytes data = file.subspan(kFileHeaderSize);
  const size_t split = std::min<size_t>(data.back(), data.size());
  RationedMemory memory;
  PauseOften pause;
  std::vector<uint8_t> buffer(kPitch * kHeight);
  const auto context = KW_Jbig2Context::Create(memory, data.first(split), data.subspan(split),
                                               KW_Jbig2StreamMode::kEmbedded, &pause);
  context->DecodeIntoBuffer(buffer, kWidth, kHeight, kPitch);
  Finish(*context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes file(data, size);
  if (size % 8 == 0) {
    DecodeEmbedded(file);
    return 0;
  }
  const auto picture = DecodeFile(file, nullptr);
  PauseOften pause;
  if (size % 8 == 1 && picture && DecodeFile(file, &pause) != picture) std::abort();
  return 0;
}
