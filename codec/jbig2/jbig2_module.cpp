/*
 * Runs the JBIG2 decoder on embedded streams and on files, in one go or in steps. A job keeps the
 * context, the bytes of a file and the place for its page between calls. A start resets the job
 * and lets a new context work until it finishes, fails or pauses; Report then passes on the
 * result. The one-call methods do the same with a local job and no pause check.
 */
#include "codec/jbig2/jbig2_module.h"

#include "codec/jbig2/context.h"
#include "codec/jbig2/jbig2_allocator.h"
#include "core/owned_memory.h"

using codec::jbig2::KW_Jbig2Context;
using codec::jbig2::KW_Jbig2Image;
using codec::jbig2::KW_Jbig2StreamMode;

struct KW_Jbig2Job : CKW_Object {
  void Reset() {
    // The context goes before the file bytes that it was created on.
    context.reset();
    file.Reset();
    file_page = nullptr;
  }

  // Passes on what the context's last step has brought, and lets it go unless it has paused.
  KW_Jbig2Status Report() {
    const KW_Jbig2Status status = context ? context->status() : KW_Jbig2Status::kFailed;
    if (!file_page) {
      // Turns 1 for black into the 0 for black that an embedded image has. Waiting for the finish
      // keeps a paused page from being inverted more than once.
      if (status == KW_Jbig2Status::kFinished) context->page().image().Invert();
    } else if (status != KW_Jbig2Status::kFailed || (context && context->page().is_handed_over())) {
      // A failure also gets here if an earlier pause has handed the page over, because the caller
      // must then learn where the data is now in order to free it.
      context->page().HandOver();
      KW_Jbig2Image& image = context->page().image();
      *file_page = {image.width(), image.height(), image.stride(), image.bytes().data()};
    }
    // After this a finished or failed job has no context, so ContinueDecode gives kFailed for it.
    if (status != KW_Jbig2Status::kPaused) Reset();
    return status;
  }

  // Declared before the context so that it is destroyed after it.
  KW_Buffer<uint8_t> file;
  // Null for an embedded stream.
  KW_Jbig2FilePage* file_page = nullptr;
  KW_Jbig2Context::Ptr context;
};

namespace {

class CCodec_Jbig2Module final : public ICodec_Jbig2Module {
 public:
  bool DecodeFile(IKW_FileRead& file, KW_Jbig2FilePage& page,
                  CKW_DIBAttribute* attribute) override {
    KW_Jbig2Job job;
    return StartDecodeFile(&job, file, page, nullptr, attribute) == KW_Jbig2Status::kFinished;
  }

  bool Decode(const KW_Jbig2EmbeddedImage& image, CKW_DIBAttribute* attribute) override {
    KW_Jbig2Job job;
    return StartDecode(&job, image, nullptr, attribute) == KW_Jbig2Status::kFinished;
  }

  KW_Jbig2Job* CreateContext() override { return new KW_Jbig2Job; }

  KW_Jbig2Status StartDecodeFile(KW_Jbig2Job* job, IKW_FileRead& file, KW_Jbig2FilePage& page,
                                 IKW_PauseCheck* pause, CKW_DIBAttribute*) override {
    if (!job) return KW_Jbig2Status::kNoJob;
    job->Reset();
    job->file_page = &page;
    const int32_t length = file.GetLength();
    // If the file is empty or cannot be read, the context stays null, and Report gives kFailed
    // without writing the page.
    if (length > 0 && job->file.AllocateUninitialized(length) &&
        file.ReadAt(job->file.data(), 0, length)) {
      job->context = KW_Jbig2Context::Create(allocator_, {}, job->file.span(),
                                             KW_Jbig2StreamMode::kFileHeader, pause);
    }
    if (job->context) job->context->DecodeFirstPage();
    return job->Report();
  }

  KW_Jbig2Status StartDecode(KW_Jbig2Job* job, const KW_Jbig2EmbeddedImage& image,
                             IKW_PauseCheck* pause, CKW_DIBAttribute*) override {
    if (!job) return KW_Jbig2Status::kNoJob;
    job->Reset();
    const auto& [width, height, source, globals, destination, pitch] = image;
    // Checked before anything is written. A width of 100 and a height of 10 pass with a pitch of
    // 13, which holds 104 pixels, if the destination has at least 130 bytes.
    if (!KW_Jbig2Image::FitsBuffer(width, height, pitch, destination.size())) {
      return KW_Jbig2Status::kFailed;
    }
    // Done before the context is created, so the rows hold defined bytes even if that fails.
    KW_Jbig2Image::Wrap(width, height, pitch, destination.data()).Fill(false);
    job->context =
        KW_Jbig2Context::Create(allocator_, globals, source, KW_Jbig2StreamMode::kEmbedded, pause);
    if (job->context) job->context->DecodeIntoBuffer(destination, width, height, pitch);
    return job->Report();
  }

  KW_Jbig2Status ContinueDecode(KW_Jbig2Job* job) override {
    if (!job || !job->context) return KW_Jbig2Status::kFailed;
    job->context->Continue();
    return job->Report();
  }

  void DestroyContext(KW_Jbig2Job* job) override { delete job; }

 private:
  // Contexts are created with this allocator, and images keep a pointer to it for freeing, so the
  // module must outlive its jobs.
  CPDF_Jbig2Interface allocator_;
};

}  // namespace

std::unique_ptr<ICodec_Jbig2Module> NewJbig2Module() {
  return std::make_unique<CCodec_Jbig2Module>();
}
