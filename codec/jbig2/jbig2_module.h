#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codec/jbig2/status.h"
#include "core/object.h"
#include "core/stream.h"
#include "graphics/bitmap/pause_check.h"

struct CKW_DIBAttribute;
// One decoding in steps.
struct KW_Jbig2Job;

// A JBIG2 stream as a PDF filter has it, and where its page goes. There a 0 bit is black.
struct KW_Jbig2EmbeddedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::span<const uint8_t> source;
  std::span<const uint8_t> globals;
  // `height` rows of `pitch` bytes, all of which are written.
  std::span<uint8_t> destination;
  int32_t pitch = 0;
};

// The page of a JBIG2 file, in which a 1 bit is black. The caller frees `data` with KW_Free.
struct KW_Jbig2FilePage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  uint8_t* data = nullptr;
};

// Decodes the first page of JBIG2 data (ITU-T T.88). Data that merely ends early is no failure.
// JBIG2 has no attributes to report, so that parameter is ignored.
class ICodec_Jbig2Module : public CKW_Object {
 public:
  virtual ~ICodec_Jbig2Module() = default;

  // Writes `page` only on success.
  virtual bool DecodeFile(IKW_FileRead& file, KW_Jbig2FilePage& page,
                          CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual bool Decode(const KW_Jbig2EmbeddedImage& image,
                      CKW_DIBAttribute* attribute = nullptr) = 0;

  // Null without memory.
  virtual KW_Jbig2Job* CreateContext() = 0;
  // These three give kPaused, kFinished or kFailed, and the first two kNoJob for a null job.
  // Apart from `file`, what a job was started with must last for as long as it is paused.
  //
  // From the first pause on `page` shows what has been decoded, and its data is the caller's to
  // free whatever the outcome, but not while the job may still be continued. A page of unknown
  // height moves as it grows, so every call writes `page` again.
  virtual KW_Jbig2Status StartDecodeFile(KW_Jbig2Job* job, IKW_FileRead& file,
                                         KW_Jbig2FilePage& page, IKW_PauseCheck* pause,
                                         CKW_DIBAttribute* attribute = nullptr) = 0;
  // The destination has its final polarity only once the job has finished.
  virtual KW_Jbig2Status StartDecode(KW_Jbig2Job* job, const KW_Jbig2EmbeddedImage& image,
                                     IKW_PauseCheck* pause,
                                     CKW_DIBAttribute* attribute = nullptr) = 0;
  virtual KW_Jbig2Status ContinueDecode(KW_Jbig2Job* job) = 0;
  // The job may be paused, or null.
  virtual void DestroyContext(KW_Jbig2Job* job) = 0;
};

std::unique_ptr<ICodec_Jbig2Module> NewJbig2Module();
