/*
 * Decodes a PNG that arrives in pieces by handing each piece to libpng, which calls back into the
 * context as it finds the header and rows. Start must succeed before Input, since it opens the
 * session and registers the callbacks. A callback ends the decoding with png_error, which jumps
 * back to Run inside Input. Input then closes the session, so later calls return false at once.
 */
#include "codec/png/png_progressive.h"

namespace {

constexpr int kOutputBits = 8;
// Blue gets what these two leave: 1 - 0.299 - 0.587 = 0.114.
constexpr double kRedWeight = 0.299;
constexpr double kGreenWeight = 0.587;

KW_PngProgressiveContext& ContextOf(png_structp png) {
  return *static_cast<KW_PngProgressiveContext*>(png_get_progressive_ptr(png));
}

}  // namespace

void DestroyHandle(KW_PngProgressiveContext* context) { delete context; }

bool KW_PngProgressiveContext::Start() {
  if (!session_.Open()) return false;
  png_set_progressive_read_fn(
      session_.png(), this, [](png_structp png, png_infop) { ContextOf(png).OnHeader(); },
      [](png_structp png, png_bytep row, png_uint_32 line, int pass) {
        ContextOf(png).OnRow(row, static_cast<int32_t>(line), pass);
      },
      nullptr);
  return true;
}

bool KW_PngProgressiveContext::Input(std::span<const uint8_t> data, CKW_DIBAttribute* attribute) {
  if (!session_.is_open()) return false;
  const auto process = [&] {
    png_process_data(session_.png(), session_.info(), const_cast<uint8_t*>(data.data()),
                     data.size());
  };
  if (session_.Run(process)) return true;
  // The attributes live in libpng's info structure, so they must be read before Close frees it.
  if (attribute && header_refused_) session_.ReadAttributes(*attribute);
  session_.Close();
  return false;
}

void KW_PngProgressiveContext::OnHeader() {
  png_structp png = session_.png();
  png_infop info = session_.info();
  const int file_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  if (bit_depth > kOutputBits) png_set_strip_16(png);
  if (bit_depth < kOutputBits) png_set_expand_gray_1_2_4_to_8(png);
  if (file_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);

  // Asking for interlace handling must come before png_read_update_info. It returns 7 or 1 passes
  // and makes libpng deliver rows pass by pass.
  const IKW_PngClient::Header header = {static_cast<int32_t>(png_get_image_width(png, info)),
                                        static_cast<int32_t>(png_get_image_height(png, info)),
                                        kOutputBits, png_set_interlace_handling(png)};
  auto wanted = static_cast<KW_PngColorType>(file_type);
  double gamma = 1.0;
  // The flag is stored first because png_error does not return.
  header_refused_ = !client_.ReadHeader(header, wanted, gamma);
  if (header_refused_) png_error(png, "Read Header Callback Error");
  session_.SetGamma(gamma);
  ConvertTo(wanted, file_type);
  png_read_update_info(png, info);
}

void KW_PngProgressiveContext::ConvertTo(KW_PngColorType wanted, int file_type) {
  png_structp png = session_.png();
  const int wanted_type = static_cast<int>(wanted);
  if (wanted_type == PNG_COLOR_TYPE_PALETTE && file_type != PNG_COLOR_TYPE_PALETTE) {
    png_error(png, "Not Support Output Palette Now");
  }
  // Colour types are bit sets: 2 is colour, 4 is alpha. Palette, 3, counts as colour. A gray file
  // (0) wanted as kRgbAlpha (6) is widened to RGB, swapped to BGR and given an alpha of 255 after
  // each pixel.
  if (wanted_type & PNG_COLOR_MASK_COLOR) {
    if (!(file_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_bgr(png);
  } else if (file_type & PNG_COLOR_MASK_COLOR) {
    png_set_rgb_to_gray(png, PNG_ERROR_ACTION_NONE, kRedWeight, kGreenWeight);
  }
  // Stripping does not depend on the file's type, because expanding a palette can itself add alpha
  // from a tRNS chunk.
  if (!(wanted_type & PNG_COLOR_MASK_ALPHA)) {
    png_set_strip_alpha(png);
  } else if (!(file_type & PNG_COLOR_MASK_ALPHA)) {
    png_set_add_alpha(png, UINT8_MAX, PNG_FILLER_AFTER);
  }
}

void KW_PngProgressiveContext::OnRow(png_bytep row, int32_t line, int32_t pass) {
  uint8_t* buffer = nullptr;
  if (!client_.AskScanlineBuffer(line, buffer)) {
    png_error(session_.png(), "Ask Scanline buffer Callback Error");
  }
  // Combining writes just the pixels that this pass brings, so for an interlaced image the buffer
  // must still hold the row from earlier passes. The client is told of the row even when it gave
  // no buffer.
  if (buffer) png_progressive_combine_row(session_.png(), buffer, row);
  client_.FillScanlineBuffer(pass, line);
}
