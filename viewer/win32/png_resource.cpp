#include "viewer/win32/png_resource.h"

#include "codec/module_manager.h"
#include "graphics/graphics_module.h"
#include "platform/resources.h"

namespace viewer {
namespace {

constexpr double kScreenGamma = 2.2;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

ICodec_PngModule* PngModule() {
  const CKW_GraphicsModule* graphics = KW_GetGraphicsModule();
  return graphics && graphics->codec_modules ? graphics->codec_modules->png_module() : nullptr;
}

void AskForBitmapRows(ICodec_PngDecoder& decoder) {
  decoder.SetStrip16();
  switch (decoder.GetColorType()) {
    case KW_PngColorType::kGray:
      decoder.SetExpandGray();
      break;
    case KW_PngColorType::kRgb:
    case KW_PngColorType::kPalette:
      decoder.SetExpandPalette();
      decoder.SetBgr();
      break;
    case KW_PngColorType::kGrayAlpha:
    case KW_PngColorType::kRgbAlpha:
      decoder.SetExpandGray();
      decoder.SetGrayToRgb();
      decoder.SetBgr();
      break;
  }
  decoder.SetScreenGamma(kScreenGamma);
}

KW_BitmapFormatCode BitmapFormat(KW_PngColorType type) {
  switch (type) {
    case KW_PngColorType::kGray:
      return KW_BitmapFormatCode::kIndexed8;
    case KW_PngColorType::kRgb:
      return KW_BitmapFormatCode::kRgb24;
    case KW_PngColorType::kRgbAlpha:
      return KW_BitmapFormatCode::kArgb32;
    default:
      return KW_BitmapFormatCode::kInvalid;
  }
}

std::unique_ptr<CKW_DIBitmap> Decode(ICodec_PngDecoder& decoder) {
  AskForBitmapRows(decoder);
  const int32_t passes = decoder.GetPassCount();
  if (!decoder.UpdateInfo()) return nullptr;

  auto bitmap = CKW_DIBitmap::New(decoder.GetWidth(), decoder.GetHeight(),
                                  BitmapFormat(decoder.GetColorType()));
  if (!bitmap) return nullptr;
  bitmap->Clear(kOpaqueWhite);
  for (int32_t pass = 0; pass < passes; ++pass) {
    for (int32_t row = 0; row < decoder.GetHeight(); ++row) {
      if (!decoder.ReadRow(pass, row, bitmap->GetWritableRow(row))) return nullptr;
    }
  }
  return bitmap;
}

}  // namespace

std::unique_ptr<CKW_DIBitmap> LoadPngResource(UINT id) {
  const std::span<const std::byte> file = platform::ResourceBytes(L"PNG", id);
  ICodec_PngModule* module = PngModule();
  if (file.empty() || !module) return nullptr;
  const ICodec_PngModule::Decoder decoder =
      module->CreateDecoderFromMemory({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  return decoder ? Decode(*decoder) : nullptr;
}

}  // namespace viewer
