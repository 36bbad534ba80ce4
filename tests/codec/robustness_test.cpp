/*
 * Feeds the codec libraries whole, split, damaged and memory-starved input and checks that they
 * give the same result or a refusal, with no memory left behind. The tests that walk folders hand
 * each file to a callback, which loads it through the fixture; a refusal arrives there as an empty
 * optional, so results can be compared directly. Allocation probes count live blocks or make
 * requests fail, and a baseline is taken before failures begin.
 */
#include <functional>

#include "testbed/imagetool/loaders.h"
#include "tests/codec/codec_test.h"
#include "tests/support/allocation_probe.h"

namespace test {
namespace {

namespace fs = std::filesystem;

class Robustness : public CodecTest {
 protected:
  // Nothing when the file is refused.
  std::optional<imagetool::Frames> Load(std::span<const uint8_t> file,
                                        size_t piece_size = SIZE_MAX) {
    // Only LoadError counts as a refusal; another exception type escapes and fails the test.
    try {
      return imagetool::LoadFrames(*modules_, file, {10, 1 << 22, piece_size});
    } catch (const imagetool::LoadError&) {
      return std::nullopt;
    }
  }
};

void ForEachFile(const fs::path& folder, std::initializer_list<const char*> subfolders,
                 const std::function<void(const Bytes&)>& visit) {
  for (const char* subfolder : subfolders) {
    // An ASSERT inside visit returns from the callback alone, so the walk goes on with the next
    // file. A missing folder throws.
    for (const auto& entry : fs::directory_iterator(folder / subfolder)) {
      SCOPED_TRACE(entry.path().filename().string());
      visit(ToBytes(ReadBytes(entry.path())));
    }
  }
}

TEST_F(Robustness, AnySplitGivesTheSamePixels) {
  ForEachFile(SampleFolder(), {"gif", "bmp", "jpeg"}, [this](const Bytes& file) {
    const auto whole = Load(file);
    ASSERT_TRUE(whole);
    // The whole file is known to load by now, so an empty result from a split load counts as a
    // difference.
    for (const size_t piece_size : {1, 7, 256}) EXPECT_TRUE(Load(file, piece_size) == whole);
  });
}

// This takes the libraries through their long jumps on every platform.
TEST_F(Robustness, DamagedFilesLeakNothing) {
  ForEachFile(SampleFolder(), {"png", "jpeg", "tiff", "gif", "bmp", "jpx"},
              [this](const Bytes& file) {
                // The probe comes before the first load, and the loaded frames are temporaries, so
                // blocks still live at the end were left by the decoders.
                const AllocationProbe probe;
                ASSERT_TRUE(Load(file));
                int refusals = 0;
                // Offsets run 3, 4, 5, 6, 8, 10, 13, 17 and so on, dense in the headers and sparse
                // later. Starting below 3 would make at / 3 zero and the loop endless.
                for (size_t at = 3; at < file.size(); at += at / 3) {
                  Bytes damaged = file;
                  damaged[at] ^= 0x15;
                  // Each offset gives two trials, one with a changed byte and one with the file
                  // cut off there, so it adds 0, 1 or 2.
                  refusals += !Load(damaged) + !Load(std::span(file).first(at));
                }
                // Without a single refusal the error paths would not have run, and the leak check
                // would prove little.
                EXPECT_GT(refusals, 0);
                EXPECT_EQ(probe.LiveBlocks(), 0u);
              });
}

TEST_F(Robustness, ReferenceFilesLeakNothingAndIgnoreSplits) {
  if (!fs::exists(CorpusFolder())) GTEST_SKIP() << "the reference files are absent";
  const auto folders = {"bmp/good", "bmp/questionable", "bmp/bad", "gif", "tiff", "jpeg2000"};
  ForEachFile(CorpusFolder(), folders, [this](const Bytes& file) {
    const AllocationProbe probe;
    // Two refusals compare equal too, so a bad file passes if both ways of feeding it are refused.
    EXPECT_TRUE(Load(file, 13) == Load(file));
    EXPECT_EQ(probe.LiveBlocks(), 0u);
  });
}

// Not TIFF: libtiff does not survive the failure of its own first, small allocations.
TEST_F(Robustness, DecodersFailCleanlyWithoutMemory) {
  for (const char* name : {"png/palette-alpha.png", "jpeg/progressive.jpg", "gif/animated.gif",
                           "bmp/rle8.bmp", "jpx/palette.jp2"}) {
    SCOPED_TRACE(name);
    const Bytes file = Sample(name);
    const auto expected = Load(file);
    ForEachAllocationFailure([&](const AllocationProbe& probe) {
      const auto frames = Load(file);
      // Once a request has failed, any outcome is accepted here; without a failure the frames must
      // match.
      EXPECT_TRUE(frames == expected || probe.HasFailed());
    });
  }
}

TEST_F(Robustness, CodersGiveAllOrNothingWithoutMemory) {
  const Bytes plain = Join({Noise(3000), Bytes(40'000)});
  const Bytes deflated = ToBytes(*modules_->flate_module()->Encode(plain));
  const Bytes lzw = Sample("lzw/repeats");
  const auto bitmap = NoiseBitmap(9, 9, KW_BitmapFormatCode::kRgb24);
  const auto decoded = [this](std::span<const uint8_t> stream, bool is_lzw) {
    auto result = modules_->flate_module()->DecodeFlateOrLzw(stream, {is_lzw});
    return result ? std::optional(std::move(result->data)) : std::nullopt;
  };
  // Copies row 0 into a KW_Buffer so that scanline decoders fit the same signature as the other
  // coders. A missing decoder, an empty row and a failed copy all become an empty optional.
  const auto first_row = [](std::unique_ptr<ICodec_ScanlineDecoder> decoder) {
    const Bytes row = decoder ? RowOf(*decoder, 0) : Bytes();
    KW_Buffer<uint8_t> copy;
    return !row.empty() && copy.Assign(row) ? std::optional(std::move(copy)) : std::nullopt;
  };
  const std::function<std::optional<KW_Buffer<uint8_t>>()> coders[] = {
      [&] { return modules_->basic_module()->EncodeRunLength(plain); },
      [&] { return modules_->basic_module()->EncodeAscii85(plain); },
      [&] { return modules_->fax_module()->EncodeG4(plain, 800, 30, 100); },
      [&] { return modules_->flate_module()->Encode(plain); },
      [&] { return modules_->jpeg_module()->Encode(*bitmap); },
      [&] { return modules_->png_module()->EncodeToMemory(*bitmap, false); },
      [&] { return decoded(deflated, false); },
      [&] { return decoded(std::span(lzw).subspan(8), true); },
      [&] {
        return first_row(modules_->flate_module()->CreateDecoder(deflated, 9, 9, 1, 8, {12}));
      },
      [&] { return first_row(modules_->fax_module()->CreateDecoder(plain, 99, 9, {})); },
  };
  for (const auto& coder : coders) {
    SCOPED_TRACE(&coder - coders);
    // Runs with memory available; value() throws if the coder fails even then.
    const Bytes expected = ToBytes(coder().value());
    ForEachAllocationFailure([&](const AllocationProbe& probe) {
      const auto result = coder();
      // Stricter than the check for whole images: a result must be complete even if a request
      // failed on the way, and an empty one needs a failed request to excuse it.
      EXPECT_TRUE(result ? ToBytes(*result) == expected : probe.HasFailed());
    });
  }
}

}  // namespace
}  // namespace test
