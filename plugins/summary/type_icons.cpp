/*
 * Turns the bitmap of a comment type into a PDF image and draws it on a summary page. The colours
 * and the opacity go into two separate image streams, joined by an SMask reference, because a PDF
 * image keeps no alpha among its colour samples. The first use of a type stores its object number
 * in the settings; later uses add just a resource name and drawing operators.
 */
#include "plugins/summary/type_icons.h"

#include <string>

#include "plugins/summary/content_text.h"
#include "plugins/summary/page_content.h"
#include "plugins/summary/pdf_access.h"

namespace summary {
namespace {

constexpr char kIconPrefix[] = "KWIO";
constexpr Point kIconOffset{-14, -15};
constexpr uint32_t kAlphaBits = 0xFF000000;

// Owned by the caller until something takes it.
PdfStream NewImage(HostBitmap icon, BitmapFormat format) {
  const Owned<HostBitmap> bitmap = ConvertBitmap(icon, format);
  const int width = HostBitmap_GetWidth(bitmap.get());
  const int height = HostBitmap_GetHeight(bitmap.get());
  const int pitch = HostBitmap_GetPitch(bitmap.get());
  const bool color = format == BitmapFormat::kBgr;
  std::string samples;
  const uint8_t* row = HostBitmap_GetBuffer(bitmap.get());
  for (int y = 0; row && y < height; ++y, row += pitch) {
    // Rows in the bitmap can be padded up to the pitch, but PDF rows of 8-bit samples follow each
    // other without gaps. An icon 15 pixels wide gives 45 bytes a row in colour and 15 in the
    // mask.
    samples.append(row, row + width * (color ? 3 : 1));
  }

  const PdfStream stream = NewStream();
  const PdfDictionary image = PdfStream_GetDict(stream);
  PdfDictionary_SetAtName(image, "Type", "XObject");
  PdfDictionary_SetAtName(image, "Subtype", "Image");
  PdfDictionary_SetAtInteger(image, "Width", width);
  PdfDictionary_SetAtInteger(image, "Height", height);
  PdfDictionary_SetAtName(image, "ColorSpace", color ? "DeviceRGB" : "DeviceGray");
  PdfDictionary_SetAtInteger(image, "BitsPerComponent", 8);
  SetDeflatedData(stream, samples);
  return stream;
}

int WriteIconImage(PdfDocument summary, HostBitmap icon) {
  const PdfStream image = NewImage(icon, BitmapFormat::kBgr);
  const int number = PdfDocument_AddIndirectObject(summary, image);
  // The mask needs an object number of its own before the image can refer to it.
  const int mask = PdfDocument_AddIndirectObject(summary, NewImage(icon, BitmapFormat::kAlpha));
  PdfDictionary_SetAtReference(PdfStream_GetDict(image), "SMask", summary, mask);
  return number;
}

}  // namespace

Owned<HostBitmap> ConvertBitmap(HostBitmap source, BitmapFormat format) {
  const int width = HostBitmap_GetWidth(source);
  const int height = HostBitmap_GetHeight(source);
  Owned<HostBitmap> result(HostBitmap_New());
  if (!HostBitmap_Create(result.get(), width, height, format, nullptr, 0)) return nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = HostBitmap_GetPixel(source, x, y);
      if (format == BitmapFormat::kBgr) {
        // A kBgr bitmap stores blue first, so the swap leaves red first, as DeviceRGB expects:
        // 0x80112233 ends up as the bytes 11 22 33. The pixel is made opaque because its real
        // alpha goes into the mask.
        HostBitmap_SetPixel(result.get(), x, y, kAlphaBits | SwapRedAndBlue(pixel));
      } else if (format == BitmapFormat::kAlpha) {
        HostBitmap_SetPixel(result.get(), x, y, pixel & kAlphaBits);
      }
    }
  }
  return result;
}

void PlaceTypeIcon(CommentType type, PdfDocument summary, TextPosition& position,
                   SummarySettings& settings) {
  // This test must precede the lookup, which uses the type as an index. Here and for a type
  // without a bitmap, `position` stays where it was.
  if (type == CommentType::kUnknown) return;
  TypeIcon& icon = settings.type_icons[static_cast<size_t>(type)];
  const HostBitmap bitmap = icon.bitmap.get();
  if (!bitmap) return;
  // Zero means not yet written. Object numbers hold within one document, so the same settings must
  // not serve a second summary once an icon has been placed.
  if (icon.object_number == 0) icon.object_number = WriteIconImage(summary, bitmap);

  const PdfDictionary images = GetOrCreateResources(position.page, "XObject");
  const std::string name = UniqueResourceName(kIconPrefix, images);
  PdfDictionary_SetAtReference(images, name.c_str(), summary, icon.object_number);

  position.point.x += kIconOffset.x;
  position.point.y += kIconOffset.y;
  // A PDF image fills the unit square, so the matrix scales it to one point per pixel. For an
  // entry at (100, 700) the lower left corner lies at (86, 685). The q ... Q pair keeps this
  // matrix from the content that follows.
  const Matrix placement{.a = static_cast<float>(HostBitmap_GetWidth(bitmap)),
                         .d = static_cast<float>(HostBitmap_GetHeight(bitmap)),
                         .e = position.point.x,
                         .f = position.point.y};
  AppendPageContent(summary, position.page,
                    "q " + Operands(placement) + " cm " + NameOperand(name) + " Do Q\n");
}

}  // namespace summary
