/*
 * Turns a bitmap into a PostScript image operator with its data inline. WritePSImage first asks
 * FormatToSend whether the pixels need converting, then WriteImageData has Compress choose between
 * JPEG, fax, Flate, run-length and plain bytes. The result carries its Filter, since the text has
 * to name the decoder before the data follows. Nothing is appended until compression has
 * succeeded, so a false return leaves the buffer as it was. The data is written in ASCII form, as
 * Ascii85 when that encoder delivers and otherwise as hex.
 */
#include "graphics/postscript/ps_image.h"

#include <algorithm>
#include <optional>

#include "codec/module_manager.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/postscript/ps_syntax.h"

namespace {

using Bytes = KW_Buffer<uint8_t>;
using Format = KW_BitmapFormatCode;

// Below these sizes, naming a filter costs more than it saves.
constexpr int64_t kLeastFaxPixels = 129;
constexpr size_t kLeastCompressedBytes = 1024;

constexpr int kFlateLevel = 3;
constexpr int kJpegQuality = 75;
constexpr size_t kHexBytesPerLine = 40;

enum class Filter { kNone, kFax, kDct, kFlate, kRunLength };

struct ImageData {
  Bytes bytes;
  Filter filter = Filter::kNone;
};

// The rows without padding, and with red first.
std::optional<Bytes> PackRows(const CKW_DIBSource& bitmap) {
  const size_t row_size = RowBytes(bitmap.GetWidth(), bitmap.GetBpp());
  Bytes packed;
  const std::optional<size_t> size = CheckedProduct(row_size, bitmap.GetHeight());
  if (!size || !packed.AllocateUninitialized(*size)) return std::nullopt;
  for (int32_t y = 0; y < bitmap.GetHeight(); ++y) {
    const uint8_t* const row = bitmap.GetRowData(y);
    if (!row) return std::nullopt;
    std::copy_n(row, row_size, packed.data() + y * row_size);
  }
  if (bitmap.GetFormat() == Format::kRgb24) {
    // Stepping by three bytes meets end() exactly because the padding is already gone; with padded
    // rows the swap would drift out of step with the pixels.
    for (uint8_t* pixel = packed.begin(); pixel != packed.end(); pixel += 3) {
      std::swap(pixel[0], pixel[2]);
    }
  }
  return packed;
}

ImageData KW_PSFaxEncode(Bytes rows, int32_t width, int32_t height, CCodec_ModuleManager* codecs) {
  // The product is taken in 64 bits. An 8 by 16 bitmap, 128 pixels, stays uncoded, while 3 by 43,
  // 129 pixels, is tried.
  if (codecs && codecs->fax_module() && int64_t{width} * height >= kLeastFaxPixels) {
    const auto pitch = static_cast<int32_t>(RowBytes(width, 1));
    if (auto coded = codecs->fax_module()->EncodeG4(rows.span(), width, height, pitch)) {
      return {std::move(*coded), Filter::kFax};
    }
  }
  return {std::move(rows)};
}

ImageData KW_PSEncodeImageData(Bytes rows, int32_t level, CCodec_ModuleManager* codecs) {
  if (!codecs || rows.size() < kLeastCompressedBytes) return {std::move(rows)};
  // Level 3 and up asks for Flate, anything below for run-length. Neither stands in for the other:
  // if the wanted module is absent, the rows go out plain.
  const Filter filter = level >= kFlateLevel ? Filter::kFlate : Filter::kRunLength;
  std::optional<Bytes> coded;
  if (filter == Filter::kFlate && codecs->flate_module()) {
    coded = codecs->flate_module()->Encode(rows.span());
  } else if (filter == Filter::kRunLength && codecs->basic_module()) {
    coded = codecs->basic_module()->EncodeRunLength(rows.span());
  }
  // Coded data of equal size is dropped too, since naming its filter would only add bytes.
  if (coded && coded->size() < rows.size()) return {std::move(*coded), filter};
  return {std::move(rows)};
}

std::optional<ImageData> Compress(const CKW_DIBSource& bitmap, const PSImageSettings& settings) {
  CCodec_ModuleManager* const codecs = settings.codecs;
  // The JPEG encoder stores CMYK inverted, which a printer does not undo.
  const bool suits_jpeg = bitmap.GetBpp() == 8 || bitmap.GetBpp() == 24;
  if (settings.allow_lossy && suits_jpeg && codecs && codecs->jpeg_module()) {
    // The encoder reads the bitmap itself, so the packing and red-blue swap of PackRows do not
    // apply here. If it gives nothing, the lossless path below takes over.
    if (auto coded = codecs->jpeg_module()->Encode(bitmap, kJpegQuality)) {
      return ImageData{std::move(*coded), Filter::kDct};
    }
  }
  std::optional<Bytes> rows = PackRows(bitmap);
  if (!rows) return std::nullopt;
  if (bitmap.GetBpp() == 1) {
    return KW_PSFaxEncode(std::move(*rows), bitmap.GetWidth(), bitmap.GetHeight(), codecs);
  }
  return KW_PSEncodeImageData(std::move(*rows), settings.level, codecs);
}

void WriteFilter(CKW_ByteTextBuffer& text, Filter filter, const CKW_DIBSource& bitmap) {
  switch (filter) {
    case Filter::kNone:
      return;
    case Filter::kFax:
      // K -1 is Group 4 coding, matching EncodeG4. With EndOfBlock false the decoder stops after
      // Rows lines, so both sizes must be those that were encoded.
      text << "<</K -1/EndOfBlock false/Columns " << bitmap.GetWidth() << "/Rows "
           << bitmap.GetHeight() << ">>/CCITTFaxDecode";
      break;
    case Filter::kDct:
      text << "/DCTDecode";
      break;
    case Filter::kFlate:
      text << "/FlateDecode";
      break;
    case Filter::kRunLength:
      text << "/RunLengthDecode";
      break;
  }
  text << " filter ";
}

void WriteHex(CKW_ByteTextBuffer& text, std::span<const uint8_t> bytes) {
  for (size_t index = 0; index < bytes.size(); ++index) {
    if (index != 0 && index % kHexBytesPerLine == 0) text << '\n';
    WriteHexByte(text, bytes[index]);
  }
  text << '>';
}

// For a bitmap whose pixels PostScript can take as they are.
bool WriteImageData(CKW_ByteTextBuffer& text, const CKW_DIBSource& bitmap,
                    const PSImageSettings& settings) {
  const std::optional<ImageData> data = Compress(bitmap, settings);
  if (!data) return false;
  std::optional<Bytes> ascii85;
  if (settings.codecs && settings.codecs->basic_module()) {
    ascii85 = settings.codecs->basic_module()->EncodeAscii85(data->bytes.span());
  }

  const int32_t width = bitmap.GetWidth();
  const int32_t height = bitmap.GetHeight();
  const char* const depth = bitmap.IsMask() ? " true" : bitmap.GetBpp() == 1 ? " 1" : " 8";
  // The matrix maps the unit square to image space with the first row at the top. For 10 by 20 it
  // is [10 0 0 -20 0 20], which takes (0, 1) to (0, 0) and (0, 0) to (0, 20).
  text << width << ' ' << height << depth << '[' << width << " 0 0 -" << height << " 0 " << height
       << "]currentfile" << (ascii85 ? "/ASCII85Decode" : "/ASCIIHexDecode") << " filter ";
  // Decoding runs in the order written: ASCII first, then the compression filter on its output.
  WriteFilter(text, data->filter, bitmap);
  if (bitmap.IsMask()) {
    text << "iM\n";
  } else {
    text << "false " << std::max(BytesPerPixel(bitmap.GetFormat()), 1) << " colorimage\n";
  }

  if (ascii85) {
    text.Append(ascii85->span());
  } else {
    WriteHex(text, data->bytes.span());
  }
  return true;
}

// Nothing if the bitmap can be sent as it is.
std::optional<Format> FormatToSend(const CKW_DIBSource& bitmap, const PSImageSettings& settings) {
  // Tested first, so a 1-bit bitmap without a palette skips even the colour transform.
  if (bitmap.GetBpp() == 1 && !bitmap.HasPalette()) return std::nullopt;
  if (settings.transform) return settings.transform_gives_cmyk ? Format::kCmyk32 : Format::kRgb24;
  if (bitmap.HasPalette()) return bitmap.IsCmyk() ? Format::kCmyk32 : Format::kRgb24;
  if (bitmap.GetFormat() == Format::kRgb32) return Format::kRgb24;
  return std::nullopt;
}

}  // namespace

bool WritePSImage(CKW_ByteTextBuffer& text, const CKW_DIBSource& bitmap,
                  const PSImageSettings& settings) {
  const std::optional<Format> format = FormatToSend(bitmap, settings);
  if (!format) return WriteImageData(text, bitmap, settings);
  const auto converted = bitmap.ConvertedCopy(*format, nullptr, settings.transform);
  return converted && WriteImageData(text, *converted, settings);
}
