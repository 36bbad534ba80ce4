#pragma once

#include <openjpeg.h>

#include <cstdint>
#include <span>

#include "codec/owned.h"
#include "core/byte_reader.h"

namespace codec::jpx {

// One pass of OpenJPEG over a JP2 file or raw codestream in memory. The image stays the reader's.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : source_(data) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // With `apply_channel_boxes`, Decode looks up a JP2 file's palette and puts the colour channels
  // first, in their order. Null on failure.
  const opj_image_t* ReadHeader(bool apply_channel_boxes);
  // Comes after a successful ReadHeader. Null on failure.
  const opj_image_t* Decode();

 private:
  // The library's functions have hidden visibility, which must not reach the types of members.
  static void DestroyStream(opj_stream_t* stream) { opj_stream_destroy(stream); }
  static void DestroyCodec(opj_codec_t* codec) { opj_destroy_codec(codec); }
  static void DestroyImage(opj_image_t* image) { opj_image_destroy(image); }

  bool OpenStream();

  ByteReader source_;
  Owned<opj_stream_t, DestroyStream> stream_;
  Owned<opj_codec_t, DestroyCodec> codec_;
  Owned<opj_image_t, DestroyImage> image_;
};

}  // namespace codec::jpx
