#pragma once

#include <cstdint>
#include <span>

#include "codec/png/png_module.h"
#include "codec/png/png_session.h"

// The state of one progressive decoding; see ICodec_PngModule.
class KW_PngProgressiveContext : public CKW_Object {
 public:
  KW_PngProgressiveContext(IKW_PngClient& client, codec::ErrorText& error)
      : client_(client), session_(codec::png::Session::Direction::kRead, error) {}

  [[nodiscard]] bool Start();
  [[nodiscard]] bool Input(std::span<const uint8_t> data, CKW_DIBAttribute* attribute);

 private:
  // These run inside libpng.
  void OnHeader();
  void ConvertTo(KW_PngColorType wanted, int file_type);
  void OnRow(png_bytep row, int32_t line, int32_t pass);

  IKW_PngClient& client_;
  // Closed after a failure.
  codec::png::Session session_;
  bool header_refused_ = false;
};
