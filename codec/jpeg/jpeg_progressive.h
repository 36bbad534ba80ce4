#pragma once

#include <cstdint>
#include <span>

#include "codec/jpeg/jpeg_module.h"

// The state of one streaming decode, ours or a backend's; see ICodec_JpegModule.
class KW_JpegProgressiveContext : public CKW_Object {
 public:
  virtual ~KW_JpegProgressiveContext() = default;

  virtual void Input(std::span<const uint8_t> data) = 0;
  virtual KW_JpegHeaderStatus ParseHeader(KW_JpegImageInfo& info, CKW_DIBAttribute* attribute) = 0;
  virtual bool BeginRows(int32_t down_scale) = 0;
  virtual bool ReadNextRow(std::span<uint8_t> row) = 0;
  virtual std::span<const uint8_t> GetRemainingInput() = 0;
};

ICodec_JpegModule::Context NewJpegContext();
