/*
 * Encodes and decodes pictures in memory with libtiff, giflib, libpng, libjpeg and zlib. Each
 * function sets up its library, connects it to a memory buffer, handles the whole picture in one
 * go and releases what it set up, so calls share no state. libtiff works through TiffFile, which
 * acts as a seekable file on a byte vector, while the GIF and PNG readers eat up a span by way of
 * TakeBytes. Decoders learn the size of the output from the caller, whose picture or span must
 * already have it.
 */
#include "bench/codec/peers.h"

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

// The library's header needs FILE.
#include <jpeglib.h>

#include "bench/support/measure.h"
#include "codec/owned.h"

namespace bench::peer {
namespace {

// Copies from the front of `source` and shortens it by as much, so the span itself is the read
// position. A request beyond the end is cut: with 3 bytes left, asking for 10 copies 3, and the
// next call returns 0.
size_t TakeBytes(std::span<const uint8_t>& source, void* dest, size_t count) {
  count = std::min(count, source.size());
  std::copy_n(source.begin(), count, static_cast<uint8_t*>(dest));
  source = source.subspan(count);
  return count;
}

// A file in memory for libtiff, which maps it when reading.
struct TiffFile {
  static TiffFile& Of(thandle_t handle) { return *static_cast<TiffFile*>(handle); }

  // libtiff keeps `this` as its handle, so this object and the vector behind `bytes` must outlive
  // the returned owner, and the object must stay where it is.
  codec::Owned<TIFF, TIFFClose> Open(const char* mode) {
    const auto read = [](thandle_t handle, void* dest, tmsize_t count) -> tmsize_t {
      auto rest = std::span<const uint8_t>(Of(handle).bytes).subspan(Of(handle).position);
      // `rest` is only a view made for this call, so shortening it does not move the file on;
      // `position` has to be advanced by the bytes really copied.
      Of(handle).position += count = TakeBytes(rest, dest, count);
      return count;
    };
    const auto write = [](thandle_t handle, void* data, tmsize_t count) {
      auto& [file, at] = Of(handle);
      // Grows the file when the write ends past it and keeps its length otherwise: 4 bytes written
      // at 8 turn a file of 10 bytes into one of 12. Without the max, going back to fill in the
      // header would cut the file short.
      file.resize(std::max<size_t>(file.size(), at + count));
      std::copy_n(static_cast<uint8_t*>(data), count, &file[at]);
      at += count;
      return count;
    };
    const auto seek = [](thandle_t handle, toff_t offset, int whence) -> toff_t {
      auto& [file, at] = Of(handle);
      // A negative offset arrives as a huge unsigned number, and the addition wraps around to the
      // right position.
      return at = offset + (whence == SEEK_END ? file.size() : whence == SEEK_CUR ? at : 0);
    };
    const auto size = [](thandle_t handle) -> toff_t { return Of(handle).bytes.size(); };
    const auto map = [](thandle_t handle, void** base, toff_t* length) {
      *base = Of(handle).bytes.data();
      *length = Of(handle).bytes.size();
      // Not 0, which tells libtiff that the mapping worked and that it can read from the vector
      // directly. Nothing has to be unmapped, hence the null callback below.
      return 1;
    };
    return codec::Owned<TIFF, TIFFClose>(TIFFClientOpen(
        "memory", mode, this, read, write, seek, [](thandle_t) { return 0; }, size, map, nullptr));
  }

  Bytes& bytes;
  size_t position = 0;
};

Tiff EncodeTiff(const Picture& picture, int compression) {
  Tiff result;
  TiffFile file{result.file};
  auto tiff = file.Open("w");
  const int bits = std::min(picture.bits_per_pixel, 8);
  // Rows are described as single samples of at most 8 bits: a photograph 3000 pixels wide at 24
  // bits becomes 9000 samples of 8 bits, and a fax page keeps its width. The bytes of a row stay
  // the same.
  TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, picture.width * picture.bits_per_pixel / bits);
  TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, picture.height);
  TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, picture.height);
  TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, compression);
  auto* pixels = const_cast<uint8_t*>(picture.pixels.data());
  Require(TIFFWriteEncodedStrip(tiff.get(), 0, pixels, picture.pixels.size()) > 0,
          "libtiff encodes");
  // The strip's place must be asked for while the TIFF is open. Closing it then writes the
  // directory that DecodeTiff needs, and has to happen before the return, while `file` still
  // refers to the vector in `result`.
  result.strip_offset = TIFFGetStrileOffset(tiff.get(), 0);
  result.strip_size = TIFFGetStrileByteCount(tiff.get(), 0);
  tiff.reset();
  return result;
}

}  // namespace

Tiff EncodeG4(const Picture& page) { return EncodeTiff(page, COMPRESSION_CCITTFAX4); }

Tiff EncodeLzw(const Picture& picture) { return EncodeTiff(picture, COMPRESSION_LZW); }

void DecodeTiff(const Tiff& tiff, std::span<uint8_t> pixels) {
  // TiffFile wants a vector that it could write to, but mode "r" only reads from it.
  TiffFile file{const_cast<Bytes&>(tiff.file)};
  Require(TIFFReadEncodedStrip(file.Open("r").get(), 0, pixels.data(), pixels.size()) > 0,
          "libtiff decodes");
}

Bytes EncodeGif(const Picture& indexed) {
  Bytes file;
  const auto write = [](GifFileType* gif, const GifByteType* data, int count) {
    Bytes& bytes = *static_cast<Bytes*>(gif->UserData);
    bytes.insert(bytes.end(), data, data + count);
    return count;
  };
  GifFileType* gif = EGifOpen(&file, write, nullptr);
  // Only the number of entries matters here, as the decoders are compared by index. giflib copies
  // the map into its own structures, so this one is freed separately.
  const codec::Owned<ColorMapObject, GifFreeMapObject> palette(GifMakeMapObject(256, nullptr));
  EGifPutScreenDesc(gif, indexed.width, indexed.height, 8, 0, palette.get());
  EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr);
  // EGifPutLine takes a writable line and masks its values in place, so it gets a copy. Without
  // padding between rows, the whole picture can go in as one long line.
  Bytes pixels = indexed.pixels;
  EGifPutLine(gif, pixels.data(), static_cast<int>(pixels.size()));
  Require(EGifCloseFile(gif, nullptr) == GIF_OK, "giflib encodes");
  return file;
}

void DecodeGif(const Bytes& file, Picture& indexed) {
  std::span<const uint8_t> rest = file;
  const auto read = [](GifFileType* gif, GifByteType* dest, int count) {
    return static_cast<int>(TakeBytes(*static_cast<decltype(rest)*>(gif->UserData), dest, count));
  };
  GifFileType* gif = DGifOpen(&rest, read, nullptr);
  GifRecordType type;
  // EncodeGif writes no extension blocks, so the first record after the screen descriptor is the
  // image itself.
  Require(DGifGetRecordType(gif, &type) && DGifGetImageDesc(gif) &&
              DGifGetLine(gif, indexed.pixels.data(), static_cast<int>(indexed.pixels.size())),
          "giflib decodes");
  DGifCloseFile(gif, nullptr);
}

void DecodePng(std::span<const uint8_t> file, Picture& picture) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng gets the address of the parameter `file`, a copy of the caller's span, which TakeBytes
  // may therefore shorten.
  png_set_read_fn(png, &file, [](png_structp reader, png_bytep dest, size_t count) {
    TakeBytes(*static_cast<decltype(file)*>(png_get_io_ptr(reader)), dest, count);
  });
  png_read_info(png, info);
  // Has to come after the header is read and before the first row, as png_read_row sets up the
  // conversions when it is first called.
  png_set_bgr(png);
  for (int32_t y = 0; y < picture.height; ++y) png_read_row(png, picture.Row(y), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

void DecodeJpeg(std::span<const uint8_t> file, Picture& picture, JpegRows rows) {
  jpeg_error_mgr errors;
  // The standard error manager ends the process on a fatal error, so the calls below need no
  // checks.
  jpeg_decompress_struct record{.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&record);
  jpeg_mem_src(&record, file.data(), file.size());
  jpeg_read_header(&record, TRUE);
  jpeg_start_decompress(&record);
  // Stays empty for kInPlace, where libjpeg gets the picture's own row as its target.
  Bytes buffer(rows == JpegRows::kCopied ? picture.pitch() : 0);
  for (int32_t y = 0; y < picture.height; ++y) {
    JSAMPROW row = rows == JpegRows::kCopied ? buffer.data() : picture.Row(y);
    jpeg_read_scanlines(&record, &row, 1);
    if (rows == JpegRows::kCopied) std::ranges::copy(buffer, picture.Row(y));
  }
  jpeg_destroy_decompress(&record);
}

void Inflate(std::span<const uint8_t> stream, std::span<uint8_t> bytes) {
  // Goes in as the room available and comes back as the bytes written; a stream that needs more
  // room does not return Z_OK.
  uLongf size = bytes.size();
  Require(uncompress(bytes.data(), &size, stream.data(), stream.size()) == Z_OK, "zlib inflates");
}

}  // namespace bench::peer
