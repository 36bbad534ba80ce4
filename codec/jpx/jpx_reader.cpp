/*
 * Feeds a JPEG 2000 image in memory to OpenJPEG through stream callbacks, which share the position
 * kept in `source_`. ReadHeader picks the codec, opens the stream and stores the image that Decode
 * later fills, so Decode relies on a ReadHeader that succeeded.
 */
#include "codec/jpx/jpx_reader.h"

#include <algorithm>

#include "codec/jpx/jp2_header.h"
#include "core/checked_math.h"

namespace codec::jpx {
namespace {

constexpr size_t kStreamBufferSize = 64 * 1024;
constexpr OPJ_SIZE_T kEndOfStream = static_cast<OPJ_SIZE_T>(-1);

ByteReader& SourceOf(void* user_data) { return *static_cast<ByteReader*>(user_data); }

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* user_data) {
  ByteReader& source = SourceOf(user_data);
  // OpenJPEG knows the end of the data by this value, not by a count of zero.
  if (source.AtEnd()) return kEndOfStream;
  // With 30 bytes left, a request for 100 gives 30.
  const std::span<const uint8_t> bytes = *source.ReadBytes(std::min(count, source.Remaining()));
  std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(buffer));
  return bytes.size();
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* user_data) {
  // A negative count fails the cast and is answered with -1, so this moves forward only.
  const std::optional<size_t> forward = CheckedCast<size_t>(count);
  return forward && SourceOf(user_data).Skip(*forward) ? count : -1;
}

OPJ_BOOL Seek(OPJ_OFF_T offset, void* user_data) {
  const std::optional<size_t> position = CheckedCast<size_t>(offset);
  return position && SourceOf(user_data).Seek(*position);
}

}  // namespace

const opj_image_t* Reader::ReadHeader(bool apply_channel_boxes) {
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!apply_channel_boxes) parameters.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
  codec_.reset(opj_create_decompress(IsJp2(source_.Rest()) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
  if (!codec_ || !opj_setup_decoder(codec_.get(), &parameters) || !OpenStream()) return nullptr;

  opj_image_t* image = nullptr;
  const bool read = opj_read_header(stream_.get(), codec_.get(), &image);
  // Taken over before the result is looked at, so that an image left by a failed read is freed as
  // well.
  image_.reset(image);
  return read ? image : nullptr;
}

const opj_image_t* Reader::Decode() {
  return opj_decode(codec_.get(), stream_.get(), image_.get()) ? image_.get() : nullptr;
}

bool Reader::OpenStream() {
  stream_.reset(opj_stream_create(kStreamBufferSize, /*is_input=*/OPJ_TRUE));
  if (!stream_) return false;
  // There is no function to free the user data, since `source_` is a member of the reader.
  opj_stream_set_user_data(stream_.get(), &source_, nullptr);
  opj_stream_set_user_data_length(stream_.get(), source_.GetSize());
  opj_stream_set_read_function(stream_.get(), Read);
  opj_stream_set_skip_function(stream_.get(), Skip);
  opj_stream_set_seek_function(stream_.get(), Seek);
  return true;
}

}  // namespace codec::jpx
