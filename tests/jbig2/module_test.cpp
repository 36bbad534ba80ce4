/*
 * Drives the codec module through both of its entrances, whole files and embedded streams, and
 * compares the pages with the pictures that the sample documents carry. FileJob holds a file's job
 * together with its page, and the fixture decodes embedded streams and supplies the pause checks.
 * A paused job goes on through ContinueDecode until its status changes. Other tests abandon jobs,
 * cut the data short, pass bad arguments and make allocations fail.
 */
#include <gtest/gtest.h>

#include <random>

#include "codec/module_manager.h"
#include "core/memory_stream.h"
#include "tests/jbig2/decoding.h"
#include "tests/jbig2/samples.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/places.h"

namespace {

using namespace jbig2_encoder;
using Status = KW_Jbig2Status;
using test::Jbig2Samples;

// A file being decoded, with the page that the caller has to free.
struct FileJob {
  FileJob(ICodec_Jbig2Module& jbig2, Bytes file, IKW_PauseCheck* pause) : module(jbig2) {
    const auto stream = NewMemoryStream(file.data(), static_cast<int32_t>(file.size()), false);
    // Without a stream the status stays at its initial kFailed, so Finish returns nothing.
    if (stream) status = module.StartDecodeFile(job, *stream, page, pause);
  }
  ~FileJob() {
    // The job goes first, as it may still be drawing on the page. The page belongs to the caller
    // and outlives the job.
    module.DestroyContext(job);
    KW_Free(page.data);
  }

  Picture picture() const {
    return Picture::Unpack(page.width, page.height, page.pitch, page.data);
  }
  // Gives the picture only for a finished job. After a failure the page may still hold rows, which
  // picture() shows.
  std::optional<Picture> Finish() {
    while (status == Status::kPaused) status = module.ContinueDecode(job);
    return status == Status::kFinished ? std::optional(picture()) : std::nullopt;
  }

  ICodec_Jbig2Module& module;
  // The initialiser uses module, so module has to be declared before it.
  KW_Jbig2Job* job = module.CreateContext();
  KW_Jbig2FilePage page;
  Status status = Status::kFailed;
};

class Jbig2Module : public testing::Test {
 protected:
  // With an odd pitch, and through the plain entry point when there is no pause check.
  std::optional<Picture> DecodeEmbedded(const Document& document, IKW_PauseCheck* pause) {
    const Picture& size = document.picture;
    const Bytes source = document.ToEmbedded();
    const Bytes globals = document.ToGlobals();
    // Makes an even pitch one byte longer and leaves an odd one alone, so rows do not start at
    // word boundaries.
    const int pitch = size.pitch() | 1;
    // Filled with a pattern, so that bytes the decoder leaves out show up as wrong pixels.
    Bytes rows(pitch * size.height, 0x5A);
    const KW_Jbig2EmbeddedImage image{size.width, size.height, source, globals, rows, pitch};
    if (pause) {
      KW_Jbig2Job* job = module_.CreateContext();
      Status status = module_.StartDecode(job, image, pause);
      while (status == Status::kPaused) status = module_.ContinueDecode(job);
      // Comes before the status is looked at, so that a failed job is destroyed too.
      module_.DestroyContext(job);
      if (status != Status::kFinished) return std::nullopt;
    } else if (!module_.Decode(image)) {
      return std::nullopt;
    }
    // Embedded images come out with black as 0, the reverse of Picture, so they are inverted
    // before they are compared.
    return Picture::Unpack(size.width, size.height, pitch, rows.data()).Inverted();
  }

  const std::unique_ptr<CCodec_ModuleManager> manager_ = CCodec_ModuleManager::Create();
  // Refers into manager_, which is declared first and therefore outlives it.
  ICodec_Jbig2Module& module_ = *manager_->jbig2_module();
  std::mt19937 random_{1};
  test::PauseWhen always_{[] { return true; }};
  test::PauseWhen sometimes_{[this] { return random_() % 4 == 0; }};
  // Holds the addresses of the two members above. The null entry stands for decoding in one go.
  const std::vector<IKW_PauseCheck*> pause_checks_ = {nullptr, &always_, &sometimes_};
};

// Nine decodings for each sample: three pause checks, each with two file organisations and the
// embedded form.
TEST_F(Jbig2Module, EverySampleDecodesInEveryOrganisationWhateverThePauses) {
  for (const auto& [name, document] : Jbig2Samples()) {
    for (IKW_PauseCheck* pause : pause_checks_) {
      for (const auto organisation : {Organisation::kSequential, Organisation::kRandomAccess}) {
        EXPECT_TRUE(FileJob(module_, document.ToFile(organisation), pause).Finish() ==
                    document.picture)
            << name;
      }
      EXPECT_TRUE(DecodeEmbedded(document, pause) == document.picture) << name;
    }
  }
}

TEST_F(Jbig2Module, ReferenceFilesDecodeWhateverThePauses) {
  const std::filesystem::path folder = test::CorpusFolder() / "jbig2";
  if (!exists(folder)) GTEST_SKIP() << "the reference files are absent";
  const std::string expected = test::ReadBytes(folder / "expected.pbm");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Leaves out expected.pbm, which lies in the same folder. The files that remain all show that
    // one picture.
    if (!entry.path().filename().string().starts_with("bitmap")) continue;
    const std::string file = test::ReadBytes(entry.path());
    const auto picture = FileJob(module_, Bytes(file.begin(), file.end()), &sometimes_).Finish();
    EXPECT_TRUE(picture && picture->ToPbm() == expected) << entry.path();
  }
}

TEST_F(Jbig2Module, EachPauseShowsOneMoreRow) {
  const Document& document = Jbig2Samples().at("generic-0-0-1");
  const Picture& whole = document.picture;
  FileJob decoding(module_, document.ToFile(), &always_);
  // The first pause comes before any row is drawn, so a page of 70 rows is looked at 71 times,
  // with 0 to 70 rows done.
  for (int rows = 0; rows <= whole.height; ++rows) {
    ASSERT_EQ(decoding.status, Status::kPaused);
    ASSERT_EQ(decoding.picture(),
              whole.Cut(0, 0, whole.width, rows).Cut(0, 0, whole.width, whole.height));
    decoding.status = module_.ContinueDecode(decoding.job);
  }
  EXPECT_EQ(decoding.Finish(), whole);
  // A finished job has nothing to continue and answers kFailed.
  EXPECT_EQ(module_.ContinueDecode(decoding.job), Status::kFailed);
}

TEST_F(Jbig2Module, AJobAbandonedAtAnyPauseLeavesOnlyThePage) {
  const Bytes file = Jbig2Samples().at("stripes-1").ToFile();
  const test::AllocationProbe probe;
  for (int pauses = 0; pauses < 40; ++pauses) {
    FileJob decoding(module_, file, &always_);
    // The constructor has already reached the first pause, so the job is abandoned at pause number
    // pauses + 1.
    for (int i = 0; i < pauses; ++i)
      ASSERT_EQ(module_.ContinueDecode(decoding.job), Status::kPaused);
    const Picture shown = decoding.picture();
    // Leaves null in the job, so that the destructor does not destroy it a second time.
    module_.DestroyContext(std::exchange(decoding.job, nullptr));
    // The one block left is the page's data, which the destructor frees.
    EXPECT_EQ(probe.LiveBlocks(), 1u);
    EXPECT_EQ(decoding.picture(), shown);
  }
}

TEST_F(Jbig2Module, OnlyTheFirstPageIsDelivered) {
  Document document = Jbig2Samples().at("generic-mmr");
  const Picture first = document.picture;
  // Copied before the end of page is added, so the two documents differ in just that.
  Document unended = document;
  document.Add(kEndOfPage);
  document.BeginPage(8, 8, true);
  EXPECT_EQ(FileJob(module_, document.ToFile(), &always_).Finish(), first);

  // Without an end the second page replaces the first, unless the caller holds that already.
  unended.BeginPage(8, 8, true);
  EXPECT_EQ(FileJob(module_, unended.ToFile(), nullptr).Finish(), unended.picture);
  // At the first pause the caller already holds the page's buffer. The second page can then no
  // longer replace it, so the job fails and the first page stays whole.
  FileJob paused(module_, unended.ToFile(), &always_);
  EXPECT_EQ(paused.Finish(), std::nullopt);
  EXPECT_EQ(paused.picture(), first);
  EXPECT_EQ(module_.ContinueDecode(paused.job), Status::kFailed);
}

TEST_F(Jbig2Module, APageOfUnknownHeightKeepsRegionsThatNoStripeEnds) {
  for (const bool has_stripe : {false, true}) {
    Document document;
    document.BeginPage(40, 150, true, 100);
    if (has_stripe) document.EndStripe(99);
    // Covers rows 130 to 149, below the stripe that ends at row 99 and beyond the 100 rows of one
    // stripe. The page has to grow for it with or without that stripe.
    document.Draw(GenericRegion(Picture::Noise(30, 20, 1)), {2, 130}, kAnd);
    EXPECT_EQ(FileJob(module_, document.ToFile(), nullptr).Finish(), document.picture);
  }
}

TEST_F(Jbig2Module, ARegionCutShortKeepsItsFirstRows) {
  for (const char* name : {"generic-0-0-0", "generic-mmr"}) {
    const Document& document = Jbig2Samples().at(name);
    Bytes file = document.ToFile();
    // Takes away the end of the region's data. The decoding must still finish, and the top 40 of
    // its 70 rows must be right.
    file.resize(file.size() - 60);
    for (IKW_PauseCheck* pause : pause_checks_) {
      const std::optional<Picture> picture = FileJob(module_, file, pause).Finish();
      ASSERT_TRUE(picture) << name;
      EXPECT_EQ(picture->Cut(0, 0, 150, 40), document.picture.Cut(0, 0, 150, 40)) << name;
    }
  }
}

TEST_F(Jbig2Module, RefusesBadArgumentsWithoutTouchingTheBuffer) {
  const Bytes too_short_for_a_segment(10);
  Bytes rows(6, 0x5A);
  KW_Jbig2EmbeddedImage image{20, 2, too_short_for_a_segment, {}, rows, 3};
  // Apart from negative sizes and a negative pitch: 25 pixels need 4 bytes and not 3, three rows
  // of 3 bytes need 9 where there are 6, and 4 times 1 << 30 is 0 in 32 bits.
  for (const auto [width, height, pitch] :
       {std::array{-1, 2, 3}, {20, -1, 3}, {25, 2, 3}, {0, 2, -3}, {20, 3, 3}, {20, 1 << 30, 4}}) {
    EXPECT_FALSE(module_.Decode({width, height, image.source, {}, rows, pitch}));
  }
  EXPECT_EQ(module_.StartDecode(nullptr, image, nullptr), Status::kNoJob);
  EXPECT_EQ(rows, Bytes(6, 0x5A));

  // Ten bytes hold no whole segment, which counts as a stream without regions: the decoding
  // succeeds and the image is white, 0xFF. An empty source is refused.
  EXPECT_TRUE(module_.Decode(image));
  EXPECT_EQ(rows, Bytes(6, 0xFF));
  image.source = {};
  EXPECT_FALSE(module_.Decode(image));
}

TEST_F(Jbig2Module, RunningOutOfMemoryFailsCleanly) {
  for (const char* name : {"generic-mmr", "stripes-1", "refinement-0", "refinement-of-page-4",
                           "text-1-3", "text-refined-1-2", "aggregate-0-0", "aggregate-1-2",
                           "retained-contexts", "halftone-slanted-1", "halftone-tiled-4"}) {
    SCOPED_TRACE(name);
    const Document& document = Jbig2Samples().at(name);
    const Bytes file = document.ToFile(Organisation::kRandomAccess);
    const auto check = [&](const test::AllocationProbe& probe,
                           const std::optional<Picture>& picture) {
      // A picture must be right even if an allocation failed on the way, and a missing one is
      // excused only by such a failure.
      EXPECT_TRUE(picture ? picture == document.picture : probe.HasFailed());
    };
    test::ForEachAllocationFailure([&](const test::AllocationProbe& probe) {
      check(probe, FileJob(module_, file, &always_).Finish());
    });
    // The embedded form is repeated only for documents with global segments.
    if (document.ToGlobals().empty()) continue;
    test::ForEachAllocationFailure([&](const test::AllocationProbe& probe) {
      check(probe, DecodeEmbedded(document, nullptr));
    });
  }
}

}  // namespace
