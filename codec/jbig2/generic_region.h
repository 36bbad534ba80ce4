#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "codec/jbig2/arith_decoder.h"
#include "codec/jbig2/environment.h"
#include "codec/jbig2/neighbourhood.h"
#include "codec/jbig2/status.h"
#include "graphics/bitmap/pause_check.h"

namespace codec::jbig2 {

// Which pixels form the context in a generic region.
struct GenericTemplate {
  // With the adaptive pixels in their usual places.
  static GenericTemplate Nominal(uint8_t number);

  uint32_t ContextCount() const;
  size_t AdaptiveCount() const { return number == 0 ? 4 : 1; }

  uint8_t number = 0;  // 0 to 3.
  std::array<Offset, 4> adaptive;
};

// The generic region decoding procedure of T.88 6.2.
class KW_Jbig2GenericRegionDecoder {
 public:
  struct Parameters {
    int32_t width = 0;
    int32_t height = 0;
    GenericTemplate pixels;
    bool typical_prediction = false;
    // Marks the pixels that are 0 without being coded.
    const KW_Jbig2Image* skip = nullptr;
  };

  KW_Jbig2GenericRegionDecoder(Environment& environment, const Parameters& parameters)
      : environment_(environment), parameters_(parameters) {}

  std::optional<KW_Jbig2Image> DecodeWithArithmetic(KW_Jbig2ArithDecoder& decoder,
                                                    ContextSpan contexts);
  // Leaves the stream behind the last row; an end-of-block code stays unread.
  std::optional<KW_Jbig2Image> DecodeWithMmr(KW_Jbig2BitStream& stream);

  // These decode into `image`. What they are given must stay in place while the status is kPaused;
  // `pause` may be null, and is asked after each row.
  KW_Jbig2Status BeginArithDecode(KW_Jbig2Image& image, KW_Jbig2ArithDecoder& decoder,
                                  ContextSpan contexts, IKW_PauseCheck* pause);
  KW_Jbig2Status BeginMmrDecode(KW_Jbig2Image& image, KW_Jbig2BitStream& stream);
  KW_Jbig2Status ContinueDecode();

  // The rows that the last of those three calls has decoded.
  const Rect& band() const { return band_; }

 private:
  bool CreateImage(KW_Jbig2Image& image);
  KW_Jbig2Status DecodeRows();

  Environment& environment_;
  const Parameters parameters_;
  KW_Jbig2Status status_ = KW_Jbig2Status::kIdle;
  KW_Jbig2Image* image_ = nullptr;
  KW_Jbig2ArithDecoder* decoder_ = nullptr;
  ContextSpan contexts_;
  IKW_PauseCheck* pause_ = nullptr;
  bool row_is_typical_ = false;
  Rect band_;
};

}  // namespace codec::jbig2
