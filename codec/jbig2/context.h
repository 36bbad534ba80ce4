#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/jbig2/environment.h"
#include "codec/jbig2/page.h"
#include "codec/jbig2/segment.h"
#include "codec/jbig2/status.h"
#include "codec/jbig2/table_chooser.h"
#include "graphics/bitmap/pause_check.h"

namespace codec::jbig2 {

enum class KW_Jbig2StreamMode : int32_t {
  kFileHeader,    // A file, whose header says which of the next two it is.
  kSequential,    // Each segment header is followed by its data.
  kRandomAccess,  // All the headers come first.
  kEmbedded,      // Sequential, as in PDF.
};

// Decodes the first page of one stream. It is started once, continued while its status is kPaused,
// and used by one thread at a time. Everything that it is given must outlive it.
class KW_Jbig2Context {
 public:
  // ReleaseAll, then frees the context. ReleaseAll is the destructor: the members free the pending
  // region, the global context, the page and the segments. A null context is ignored.
  static void Destroy(KW_Jbig2Context* context);
  struct Deleter {
    void operator()(KW_Jbig2Context* context) const { Destroy(context); }
  };
  using Ptr = std::unique_ptr<KW_Jbig2Context, Deleter>;

  // Null without memory. `pause` may be null; it is asked between segments once there is a page,
  // and between the rows of a generic region.
  static Ptr Create(CJBig2_Module& module, std::span<const uint8_t> global_data,
                    std::span<const uint8_t> data, KW_Jbig2StreamMode mode, IKW_PauseCheck* pause);

  // The page is `height` rows of `pitch` bytes in `buffer`.
  KW_Jbig2Result DecodeIntoBuffer(std::span<uint8_t> buffer, int32_t width, int32_t height,
                                  int32_t pitch);
  // The page is an image of the size that the data declares; data without one fails.
  KW_Jbig2Result DecodeFirstPage();
  KW_Jbig2Result Continue();

  KW_Jbig2Status status() const { return status_; }
  Page& page() { return page_; }

 private:
  using Result = KW_Jbig2Result;

  enum class KW_Jbig2ResumePoint {
    kNeverStarted,
    kStart,
    kSequentialLoop,
    kHeaderPass,
    kStoredSegments,
    kDone,
  };

  // What a generic region keeps while it is paused.
  struct PendingRegion {
    PendingRegion(Environment& environment, const KW_Jbig2RegionInfo& region_info,
                  const KW_Jbig2GenericRegionDecoder::Parameters& parameters)
        : info(region_info), decoder(environment, parameters), contexts(environment.module()) {}

    KW_Jbig2RegionInfo info;
    KW_Jbig2GenericRegionDecoder decoder;
    KW_Jbig2ArithDecoder arithmetic;
    Vector<KW_Jbig2ArithContext> contexts;
    KW_Jbig2Image image;
  };

  KW_Jbig2Context(CJBig2_Module& module, std::span<const uint8_t> data, KW_Jbig2StreamMode mode,
                  IKW_PauseCheck* pause);

  // The loops over segments: context.cpp.
  Result DecodeGlobals();
  Result Resume();
  Result Start();
  Result ParseFileHeader();
  Result DecodeSequential();
  Result DecodeEmbedded();
  Result ReadAllSegmentHeaders();
  Result ProcessStoredSegments();
  Result StoreNextHeader();
  Result ProcessNextSegment();
  bool PauseIfAsked();
  Result Conclude(Result result);
  bool HasRoomForHeader() const {
    return stream_.Rest().size() >= KW_Jbig2Segment::kShortestHeader;
  }
  Result Fail(Result result, const char* message);

  // Dispatch, references and the page's own segments: context_segments.cpp.
  Result ProcessSegmentData(KW_Jbig2Segment& segment);
  Result HandlePageInformation();
  Result HandleEndOfStripe();
  Result HandleTables(KW_Jbig2Segment& segment);
  std::optional<const KW_Jbig2Segment*> FindSegment(uint32_t number);
  // Nothing if one is missing, which is reported with `message`.
  std::optional<Vector<const KW_Jbig2Segment*>> FindReferredSegments(const KW_Jbig2Segment& segment,
                                                                     const char* message);
  std::optional<Vector<const KW_Jbig2Image*>> GatherSymbols(SegmentSpan referred);

  // context_dictionaries.cpp.
  Result HandleSymbolDictionary(KW_Jbig2Segment& segment);
  Result HandlePatternDictionary(KW_Jbig2Segment& segment);

  // context_regions.cpp.
  Result HandleTextRegion(KW_Jbig2Segment& segment);
  Result HandleHalftoneRegion(KW_Jbig2Segment& segment);
  Result HandleGenericRegion(KW_Jbig2Segment& segment);
  Result HandleRefinementRegion(KW_Jbig2Segment& segment);
  Result AdmitRegion(const KW_Jbig2RegionInfo& region);
  Result DeliverRegion(KW_Jbig2Segment& segment, const KW_Jbig2RegionInfo& region,
                       std::optional<KW_Jbig2Image> image);
  Result DeliverGenericRows(KW_Jbig2Segment& segment, KW_Jbig2Status status);
  std::optional<KW_Jbig2Image> FindReference(const KW_Jbig2Segment& segment,
                                             const KW_Jbig2RegionInfo& region);

  // Stores a procedure's result in its segment.
  template <class T>
  static Result Keep(KW_Jbig2Segment& segment, std::optional<T> result) {
    if (!result) return Result::kSyntaxError;
    segment.result = std::move(*result);
    return Result::kOk;
  }

  CJBig2_Module& module_;
  KW_Jbig2BitStream stream_;
  KW_Jbig2StreamMode mode_;
  IKW_PauseCheck* const pause_;
  Environment environment_;
  Ptr globals_;
  StandardTableCache standard_tables_;
  Page page_;

  Vector<KW_Jbig2Segment> segments_;
  bool numbers_ascend_ = true;
  // The first segment that has not been processed to its end, and the data of that one.
  uint32_t next_segment_ = 0;
  SegmentData data_;
  std::optional<PendingRegion> pending_region_;

  KW_Jbig2ResumePoint resume_point_ = KW_Jbig2ResumePoint::kNeverStarted;
  KW_Jbig2Status status_ = KW_Jbig2Status::kIdle;
};

}  // namespace codec::jbig2
