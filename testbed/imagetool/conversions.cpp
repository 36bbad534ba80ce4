/*
 * Implements the commands as functions from a Job to output bytes, listed in one table. Each reads
 * its settings by name through Job::Number and Job::File, passes the input to a codec module and
 * returns the result as a string. Bitmap encoders get their picture from BitmapOf, scanline
 * decoders are drained by ReadRows, and color conversions end in Transform. What a module refuses
 * is reported through Require, while an absent setting silently takes its default.
 */
#include "testbed/imagetool/conversions.h"

#include <cstring>

#include "codec/dib_attribute.h"
#include "core/memory_stream.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "tests/support/places.h"

namespace imagetool {
namespace {

constexpr char kRefused[] = "the input or a setting was refused";

// Only a missing buffer is a refusal; one that is present but empty gives an empty output.
std::string Result(const std::optional<KW_Buffer<uint8_t>>& bytes) {
  Require(bytes, kRefused);
  return {bytes->begin(), bytes->end()};
}

std::string Decode(const Job& job) {
  // Without Frames only the first frame of an animation is decoded.
  LoadOptions options{.most_frames = static_cast<size_t>(job.Number("Frames", 1))};
  // Zero or a negative number keeps the default piece size. Pieces=1 feeds the file byte by byte,
  // which exercises every point where a decoder can run out of data.
  if (const int32_t piece_size = job.Number("Pieces"); piece_size > 0)
    options.piece_size = piece_size;
  std::string pams;
  for (const Image& frame : LoadFrames(job.modules, job.input, options)) pams += frame.ToPam();
  return pams;
}

// Over the input, which holds rows without padding.
std::unique_ptr<CKW_DIBitmap> BitmapOf(const Job& job) {
  const auto format = static_cast<KW_BitmapFormatCode>(job.Number("Format"));
  const int32_t width = job.Number("Columns");
  const auto pitch = static_cast<int32_t>(RowBytes(width, BitsPerPixel(format)));
  // Must come before the division below, as a missing Columns makes the pitch zero.
  Require(pitch > 0, kRefused);
  // The height follows from the input: 10 columns of 24 bits make a pitch of 30, so 95 bytes hold
  // 3 rows and the last 5 bytes are ignored. The bitmap must not outlive the job's input.
  auto bitmap = CKW_DIBitmap::New(width, static_cast<int32_t>(job.input.size() / pitch), format,
                                  const_cast<uint8_t*>(job.input.data()), pitch);
  const std::vector<uint8_t> bytes = job.File("Palette");
  // Entries are 32-bit numbers in the machine's byte order: a file of 1024 bytes gives 256
  // entries, and an incomplete last one is dropped.
  std::vector<uint32_t> palette(bytes.size() / sizeof(uint32_t));
  // An empty vector may have a null data pointer, which memcpy must not get even for size 0.
  if (!palette.empty())
    std::memcpy(palette.data(), bytes.data(), palette.size() * sizeof(uint32_t));
  Require(bitmap && bitmap->SetPalette(palette), kRefused);
  return bitmap;
}

CKW_DIBAttribute AttributeOf(const Job& job) {
  CKW_DIBAttribute attribute;
  // A missing resolution has to stay distinct from a given 0, so it gets the marker value. In the
  // same way, Author and Time are set only when given.
  attribute.x_resolution = job.Number("XResolution", CKW_DIBAttribute::kUnknownResolution);
  attribute.y_resolution = job.Number("YResolution", CKW_DIBAttribute::kUnknownResolution);
  attribute.resolution_unit = static_cast<KW_ResolutionUnit>(job.Number("Unit"));
  if (job.settings.contains("Author")) attribute.author = job.settings.at("Author").c_str();
  if (job.settings.contains("Time")) attribute.SetTimeText(job.settings.at("Time"));
  return attribute;
}

std::string EncodePng(const Job& job) {
  const CKW_DIBAttribute attribute = AttributeOf(job);
  return Result(job.modules.png_module()->EncodeToMemory(*BitmapOf(job), job.Number("Interlace"),
                                                         &attribute));
}

std::string EncodeJpeg(const Job& job) {
  const CKW_DIBAttribute attribute = AttributeOf(job);
  return Result(job.modules.jpeg_module()->Encode(
      *BitmapOf(job), job.Number("Quality", kDefaultJpegQuality), job.File("Profile"), &attribute));
}

std::string EncodeTiff(const Job& job) {
  const auto bitmap = BitmapOf(job);
  const CKW_DIBAttribute attribute = AttributeOf(job);
  // All pages point to the one bitmap, so Pages=3 writes the same picture three times. The
  // attributes need one pointer for each page too.
  const std::vector<const CKW_DIBSource*> pages(job.Number("Pages", 1), bitmap.get());
  const std::vector attributes(pages.size(), &attribute);
  // The output is read below as one contiguous range, which needs a single block.
  const auto stream = NewMemoryStream(/*single_block=*/true);
  Require(job.modules.tiff_module()->EncodeAll(*stream, pages, attributes), kRefused);
  return {stream->GetData(), stream->GetData() + stream->GetLength()};
}

std::string EncodeFax(const Job& job) {
  const int32_t width = job.Number("Columns");
  return Result(job.modules.fax_module()->EncodeG4(job.input, width, job.Number("Rows"),
                                                   static_cast<int32_t>(RowBytes(width, 1))));
}

// Joins the rows without padding, the layout that BitmapOf expects of its input.
std::string ReadRows(const std::unique_ptr<ICodec_ScanlineDecoder>& decoder) {
  Require(decoder, kRefused);
  const size_t size =
      RowBytes(decoder->GetWidth(), decoder->CountComponents() * decoder->GetBitsPerComponent());
  std::string rows;
  for (int32_t y = 0; y < decoder->GetHeight(); ++y) {
    const uint8_t* row = decoder->GetRowData(y);
    // A missing row fails the whole command, so a truncated stream never passes for a shorter
    // picture.
    Require(row, "the data ends too soon");
    rows.append(row, row + size);
  }
  return rows;
}

std::string DecodeFax(const Job& job) {
  return ReadRows(job.modules.fax_module()->CreateDecoder(
      job.input, job.Number("Columns"), job.Number("Rows"),
      {job.Number("K"), job.Number("EndOfLine") != 0, job.Number("EncodedByteAlign") != 0,
       job.Number("BlackIs1") != 0}));
}

KW_PredictorParameters PredictorOf(const Job& job) {
  // These defaults are those of the PDF filter parameters, where predictor 1 means none.
  return {job.Number("Predictor", 1), job.Number("Colors", 1), job.Number("BitsPerComponent", 8),
          job.Number("Columns", 1)};
}

std::string DecodeFlateRows(const Job& job) {
  // Describes a row as RowBytes samples of one 8-bit component, so ReadRows takes exactly that
  // many bytes from each, whatever the pixels are. The pixel layout matters to the predictor only,
  // which has its own settings.
  return ReadRows(job.modules.flate_module()->CreateDecoder(
      job.input, job.Number("RowBytes"), job.Number("Rows"), 1, 8, PredictorOf(job)));
}

// The table holds plain function pointers, so the choice of filter is a template argument instead
// of a parameter.
template <bool kLzw>
std::string DecodeStream(const Job& job) {
  const auto stream = job.modules.flate_module()->DecodeFlateOrLzw(
      job.input, {kLzw, job.Number("EarlyChange", 1) != 0, PredictorOf(job)});
  Require(stream, kRefused);
  return {stream->data.begin(), stream->data.end()};
}

std::string Transform(const Job& job, const KW_IccTransform* transform) {
  Require(transform, kRefused);
  // Counts whole pixels only: 10 bytes at 3 per pixel make 3 pixels, and the odd byte is ignored.
  // With 4 bytes per output pixel the result has 12.
  const size_t count = job.input.size() / transform->source_pixel_size;
  std::vector<uint8_t> pixels(count * transform->dest_pixel_size);
  job.modules.icc_module()->TransformScanline(transform, pixels.data(), job.input.data(),
                                              static_cast<int32_t>(count));
  return {pixels.begin(), pixels.end()};
}

std::string ConvertColors(const Job& job) {
  ICodec_IccModule& icc = *job.modules.icc_module();
  const std::vector<uint8_t> source = job.File("Source"), dest = job.File("Dest");
  const int32_t components = job.Number("Components"), intent = job.Number("Intent");
  const KW_OwnedIccTransform transform =
      dest.empty() ? icc.CreateSrgbTransform(source, components, intent, 0)
                   : icc.CreateProfileTransform(source, components, dest, intent, 0, 0);
  return Transform(job, transform.get());
}

std::string ProofColors(const Job& job) {
  const std::vector<uint8_t> source = job.File("Source"), dest = job.File("Dest"),
                             proof = job.File("Proof");
  // The spec is given a view of the profile, so the vectors above must stay alive until the
  // transform has been created.
  const auto spec = [](Bytes data) {
    return KW_IccProfileSpec{.kind = KW_IccProfileSpec::Kind::kData, .data = data};
  };
  const KW_IccProfileSpec proof_spec = spec(proof);
  return Transform(
      job, job.modules.icc_module()->CreateColorTransform(
               spec(source), spec(dest), &proof_spec, job.Number("Intent"), job.Number("Flags"),
               job.Number("ProofIntent"), job.Number("ProofFlags")));
}

// The help names the settings that a command reads; "the attributes" are those of AttributeOf:
// XResolution, YResolution, Unit, Author and Time. A new command needs only an entry here.
constexpr Command kCommands[] = {
    {"decode", "an image file to PAM; Frames Pieces", Decode},
    {"encode-png", "bitmap rows; Format Columns Palette Interlace, and the attributes", EncodePng},
    {"encode-jpeg", "bitmap rows; Format Columns Quality Profile, and the attributes", EncodeJpeg},
    {"encode-tiff", "bitmap rows; Format Columns Palette Pages, and the attributes", EncodeTiff},
    {"encode-fax", "1-bit rows; Columns Rows", EncodeFax},
    {"encode-flate", "any bytes",
     [](const Job& job) { return Result(job.modules.flate_module()->Encode(job.input)); }},
    {"encode-runlength", "any bytes",
     [](const Job& job) { return Result(job.modules.basic_module()->EncodeRunLength(job.input)); }},
    {"encode-ascii85", "any bytes",
     [](const Job& job) { return Result(job.modules.basic_module()->EncodeAscii85(job.input)); }},
    {"decode-fax", "a stream; Columns Rows K EndOfLine EncodedByteAlign BlackIs1", DecodeFax},
    {"decode-flate", "a stream; Predictor Colors BitsPerComponent Columns", DecodeStream<false>},
    {"decode-flate-rows", "the same by the scanline decoder; also RowBytes Rows", DecodeFlateRows},
    {"decode-lzw", "a stream; as decode-flate, and EarlyChange", DecodeStream<true>},
    {"convert-colors", "pixels to sRGB or CMYK; Source Components Dest Intent", ConvertColors},
    {"proof-colors", "pixels; Source Dest Proof Intent Flags ProofIntent ProofFlags", ProofColors},
};

}  // namespace

int32_t Job::Number(const std::string& name, int32_t when_missing) const {
  // Base 0 goes by the prefix: 0x1F is 31, but a leading zero means octal, so 010 is 8. Text that
  // is no number, or one out of range, throws.
  return settings.contains(name) ? std::stoi(settings.at(name), nullptr, 0) : when_missing;
}

std::vector<uint8_t> Job::File(const std::string& name) const {
  // An absent setting looks the same as an empty file to the callers.
  const std::string bytes = settings.contains(name) ? test::ReadBytes(settings.at(name)) : "";
  return {bytes.begin(), bytes.end()};
}

std::span<const Command> Commands() { return kCommands; }

}  // namespace imagetool
