// Stretches or converts a file of unpadded pixel rows, and prints the seconds that took.
//   pixel_tool IN OUT FORMAT WIDTH HEIGHT stretch NEW-WIDTH NEW-HEIGHT FLAGS
//   pixel_tool IN OUT FORMAT WIDTH HEIGHT convert NEW-FORMAT SOURCE-PROFILE DEST-PROFILE

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "bench/support/measure.h"
#include "codec/module_manager.h"
#include "graphics/bitmap/dib_bitmap.h"
#include "graphics/codec_access.h"
#include "tests/pixels/icc_profile.h"
#include "tests/support/places.h"

namespace {

using Arguments = std::span<const std::string>;

// The number is the enumerator's value in decimal: std::stoi reads base 10, so hexadecimal text
// such as "0x10" comes out as 0. Text with no leading number throws.
KW_BitmapFormatCode ParseFormat(const std::string& text) {
  return static_cast<KW_BitmapFormatCode>(std::stoi(text));
}

std::unique_ptr<CKW_DIBitmap> Stretch(const CKW_DIBitmap& source, Arguments arguments) {
  return source.StretchedCopy(std::stoi(arguments[0]), std::stoi(arguments[1]),
                              std::stoi(arguments[2]));
}

std::unique_ptr<CKW_DIBitmap> Convert(const CKW_DIBitmap& source, Arguments arguments) {
  const auto codecs = CCodec_ModuleManager::Create();
  CodecAccess access;
  access.codec_modules = codecs.get();
  // SpecOf points into the strings that ReadBytes returns. These temporaries live until the end of
  // the full expression, so they last through the call.
  KW_IccTransform* transform = codecs->icc_module()->CreateColorTransform(
      SpecOf(test::ReadBytes(arguments[1])), SpecOf(test::ReadBytes(arguments[2])), nullptr,
      kIccIntentPerceptual, 0, 0, 0);
  return transform ? source.ConvertedCopy(ParseFormat(arguments[0]), nullptr, transform) : nullptr;
}

std::string UnpaddedRows(const CKW_DIBitmap& bitmap) {
  std::string rows;
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    // Only RowBytes of each row are copied, so the output stays unpadded even where the result's
    // pitch is wider.
    rows.append(reinterpret_cast<const char*>(bitmap.GetRowData(y)),
                RowBytes(bitmap.GetWidth(), bitmap.GetBpp()));
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Both forms take nine arguments: six up to the operation's name, then the three that subspan(6)
  // hands to it.
  if (arguments.size() != 9) return EXIT_FAILURE;
  std::string pixels = test::ReadBytes(arguments[0]);
  const int height = std::stoi(arguments[4]);
  CKW_DIBitmap source;
  // The pitch follows from the file's size: 1200 bytes in 100 rows give 12 bytes a row. The bitmap
  // gets a pointer into pixels, which is declared first and so outlives it.
  if (!source.Create(std::stoi(arguments[3]), height, ParseFormat(arguments[2]),
                     reinterpret_cast<uint8_t*>(pixels.data()),
                     static_cast<int32_t>(pixels.size() / height))) {
    return EXIT_FAILURE;
  }

  const auto operation = arguments[5] == "stretch" ? Stretch : Convert;
  std::unique_ptr<CKW_DIBitmap> result;
  // Reading and writing the pixels stays outside the timing, but for a conversion the seconds
  // include loading both profiles and creating the transform.
  const double seconds =
      bench::Seconds([&] { result = operation(source, Arguments(arguments).subspan(6)); });
  if (!result) return EXIT_FAILURE;
  test::WriteBytes(arguments[1], UnpaddedRows(*result));
  std::printf("%f\n", seconds);
}
