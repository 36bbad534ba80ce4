/*
 * Drives the decoding of a JBIG2 stream segment by segment, with pauses in between. Both entry
 * points decode the globals first, set resume_point_ and lead to Continue, which calls Resume to
 * enter the work where it was left. A pause returns kOk with status_ at kPaused and keeps
 * next_segment_, pending_region_ and the stored headers for the next Continue. Other outcomes go
 * through Conclude, which settles the final status.
 */
#include "codec/jbig2/context.h"

#include <new>

namespace codec::jbig2 {
namespace {

constexpr uint64_t kFileSignature = 0x974A42320D0A1A0A;

// The end of the page or of the file ends a loop successfully.
KW_Jbig2Result ResultOfLoop(KW_Jbig2Result last_segment) {
  using enum KW_Jbig2Result;
  return last_segment == kEndOfPage || last_segment == kEndOfFile ? kOk : last_segment;
}

}  // namespace

// environment_ is built from stream_.size() and page_ from environment_. Members are initialised
// in the order of their declaration, so the class must declare them in this order.
KW_Jbig2Context::KW_Jbig2Context(CJBig2_Module& module, std::span<const uint8_t> data,
                                 KW_Jbig2StreamMode mode, IKW_PauseCheck* pause)
    : module_(module),
      stream_(data),
      mode_(mode),
      pause_(pause),
      environment_(module, stream_.size()),
      standard_tables_(module),
      page_(environment_),
      segments_(module) {}

KW_Jbig2Context::Ptr KW_Jbig2Context::Create(CJBig2_Module& module,
                                             std::span<const uint8_t> global_data,
                                             std::span<const uint8_t> data, KW_Jbig2StreamMode mode,
                                             IKW_PauseCheck* pause) {
  void* memory = module.Alloc(sizeof(KW_Jbig2Context));
  if (!memory) return nullptr;
  Ptr context(new (memory) KW_Jbig2Context(module, data, mode, pause));
  if (!global_data.empty()) {
    // The inner call passes no globals, which ends the recursion, and no pause check, so
    // PauseIfAsked never stops the globals.
    context->globals_ = Create(module, {}, global_data, KW_Jbig2StreamMode::kEmbedded, nullptr);
    if (!context->globals_) return nullptr;
  }
  return context;
}

void KW_Jbig2Context::Destroy(KW_Jbig2Context* context) {
  if (!context) return;
  // Fetched first, because the member is gone once the destructor has run.
  CJBig2_Module& module = context->module_;
  context->~KW_Jbig2Context();
  module.Free(context);
}

KW_Jbig2Result KW_Jbig2Context::DecodeIntoBuffer(std::span<uint8_t> buffer, int32_t width,
                                                 int32_t height, int32_t pitch) {
  if (!KW_Jbig2Image::FitsBuffer(width, height, pitch, buffer.size())) {
    return Conclude(Result::kFailed);
  }
  if (const Result result = DecodeGlobals(); result != Result::kOk) return Conclude(result);
  page_.UseBuffer(KW_Jbig2Image::Wrap(width, height, pitch, buffer.data()));
  resume_point_ = KW_Jbig2ResumePoint::kStart;
  // A pause here comes before any segment of the page data is read; the next Continue then begins
  // at kStart.
  return PauseIfAsked() ? Result::kOk : Continue();
}

KW_Jbig2Result KW_Jbig2Context::DecodeFirstPage() {
  if (const Result result = DecodeGlobals(); result != Result::kOk) return Conclude(result);
  resume_point_ = KW_Jbig2ResumePoint::kStart;
  return Continue();
}

KW_Jbig2Result KW_Jbig2Context::Continue() {
  if (status_ == KW_Jbig2Status::kFailed) return Result::kFailed;
  // Reset on each call, so that kPaused after Resume can only come from this run.
  status_ = KW_Jbig2Status::kDecoding;
  const Result result = Resume();
  // Conclude would drop pending_region_ and the resume point, which a paused decoder still needs.
  if (status_ == KW_Jbig2Status::kPaused) return result;
  if (result != Result::kOk) return Conclude(result);
  return Conclude(page_.exists() && page_.Finish() ? Result::kOk : Result::kFailed);
}

KW_Jbig2Result KW_Jbig2Context::DecodeGlobals() {
  return globals_ ? globals_->DecodeEmbedded() : Result::kOk;
}

KW_Jbig2Result KW_Jbig2Context::Resume() {
  switch (resume_point_) {
    case KW_Jbig2ResumePoint::kStart:
      return Start();
    case KW_Jbig2ResumePoint::kSequentialLoop:
      return DecodeSequential();
    case KW_Jbig2ResumePoint::kHeaderPass:
      return ReadAllSegmentHeaders();
    case KW_Jbig2ResumePoint::kStoredSegments:
      return ProcessStoredSegments();
    case KW_Jbig2ResumePoint::kDone:
      return Result::kOk;
    case KW_Jbig2ResumePoint::kNeverStarted:
      break;
  }
  return Result::kFailed;
}

KW_Jbig2Result KW_Jbig2Context::Start() {
  switch (mode_) {
    case KW_Jbig2StreamMode::kFileHeader:
      return ParseFileHeader();
    case KW_Jbig2StreamMode::kSequential:
      // This kEndOfFile does not pass through ResultOfLoop, so an empty stream counts as failed,
      // unlike an end-of-file segment met in the loop.
      return stream_.Rest().empty() ? Result::kEndOfFile : DecodeSequential();
    case KW_Jbig2StreamMode::kEmbedded:
      return DecodeEmbedded();
    case KW_Jbig2StreamMode::kRandomAccess:
      return ReadAllSegmentHeaders();
  }
  return Result::kUnknownMode;
}

KW_Jbig2Result KW_Jbig2Context::ParseFileHeader() {
  constexpr const char* kTooShort = "file header too short.";
  uint64_t signature;
  if (!stream_.ReadFields(signature)) return Fail(Result::kTooShort, kTooShort);
  if (signature != kFileSignature) return Fail(Result::kNotJbig2, "not jbig2 file");
  const std::optional<uint8_t> flags = stream_.ReadByte();
  if (!flags) return Fail(Result::kTooShort, kTooShort);
  // A set bit 1 means that the page count is unknown and its field absent. Flags of 0x01 mean a
  // count and sequential order, 0x02 no count and random access.
  const bool has_page_count = !BitField(*flags, 1);
  if (has_page_count && !stream_.ReadInt32()) return Fail(Result::kTooShort, kTooShort);
  // With mode_ replaced, Start cannot come back here.
  mode_ = BitField(*flags, 0) ? KW_Jbig2StreamMode::kSequential : KW_Jbig2StreamMode::kRandomAccess;
  return Start();
}

KW_Jbig2Result KW_Jbig2Context::DecodeSequential() {
  resume_point_ = KW_Jbig2ResumePoint::kSequentialLoop;
  // A region that was interrupted by a pause has its header already, so it goes on even if no
  // further header would fit.
  while (pending_region_ || HasRoomForHeader()) {
    Result result = pending_region_ ? Result::kOk : StoreNextHeader();
    if (result == Result::kOk) result = ProcessNextSegment();
    if (result != Result::kOk || status_ == KW_Jbig2Status::kPaused) return ResultOfLoop(result);
  }
  return Result::kOk;
}

// Embedded data, as in PDF, is a sequential file without its header.
KW_Jbig2Result KW_Jbig2Context::DecodeEmbedded() {
  return stream_.Rest().empty() ? Result::kEndOfFile : DecodeSequential();
}

KW_Jbig2Result KW_Jbig2Context::ReadAllSegmentHeaders() {
  resume_point_ = KW_Jbig2ResumePoint::kHeaderPass;
  while (HasRoomForHeader()) {
    if (const Result result = StoreNextHeader(); result != Result::kOk) return result;
    // Leaves before the pause check: after a pause at this point, the resumed loop would take the
    // segment data that follows for another header.
    if (segments_[segments_.size() - 1].type == SegmentType::kEndOfFile) break;
    if (PauseIfAsked()) return Result::kOk;
  }
  return ProcessStoredSegments();
}

KW_Jbig2Result KW_Jbig2Context::ProcessStoredSegments() {
  resume_point_ = KW_Jbig2ResumePoint::kStoredSegments;
  while (next_segment_ < segments_.size()) {
    const Result result = ProcessNextSegment();
    if (result != Result::kOk || status_ == KW_Jbig2Status::kPaused) return ResultOfLoop(result);
  }
  return Result::kOk;
}

KW_Jbig2Result KW_Jbig2Context::StoreNextHeader() {
  KW_Jbig2Segment segment(module_);
  const Result result = ReadSegmentHeader(module_, stream_, segment);
  if (result != Result::kOk) return result;
  // Compared before Append, while the last stored segment is still the previous one. Numbers 3, 5,
  // 4 clear the flag at 4; equal numbers leave it as it is.
  if (!segments_.empty() && segment.number < segments_[segments_.size() - 1].number) {
    numbers_ascend_ = false;
  }
  return segments_.Append(std::move(segment)) ? Result::kOk : Result::kFailed;
}

KW_Jbig2Result KW_Jbig2Context::ProcessNextSegment() {
  KW_Jbig2Segment& segment = segments_[next_segment_];
  // On resumption next_segment_ still names the interrupted segment and data_ still describes its
  // data, so the stream is not asked for it twice.
  if (!pending_region_) data_ = TakeSegmentData(segment, stream_);
  const Result result = ProcessSegmentData(segment);
  if (result != Result::kOk) return result;
  if (pending_region_) {
    status_ = KW_Jbig2Status::kPaused;
  } else {
    ++next_segment_;
    // The result is not needed, as the loops look at status_. next_segment_ has already moved on,
    // so Continue starts with the following segment.
    PauseIfAsked();
  }
  return Result::kOk;
}

bool KW_Jbig2Context::PauseIfAsked() {
  if (!page_.exists() || !pause_ || !pause_->ShouldPause()) return false;
  status_ = KW_Jbig2Status::kPaused;
  return true;
}

KW_Jbig2Result KW_Jbig2Context::Conclude(Result result) {
  resume_point_ = KW_Jbig2ResumePoint::kDone;
  // Even kEndOfPage counts as a failure here; ResultOfLoop has to turn it into kOk beforehand.
  status_ = result == Result::kOk ? KW_Jbig2Status::kFinished : KW_Jbig2Status::kFailed;
  pending_region_.reset();
  return result;
}

KW_Jbig2Result KW_Jbig2Context::Fail(Result result, const char* message) {
  module_.Error("%s", message);
  return result;
}

}  // namespace codec::jbig2
