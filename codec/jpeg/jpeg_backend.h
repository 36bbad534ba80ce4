#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "codec/jpeg/jpeg_module.h"

// An outside JPEG implementation that a host may give to ICodec_JpegModule, whose operations these
// mirror. Decoders and contexts are the backend's own; null means failure.
class IKW_JpegBackend {
 public:
  virtual ~IKW_JpegBackend() = default;

  virtual void* CreateDecoder(std::span<const uint8_t> source, int32_t width, int32_t height,
                              int32_t components, bool color_transform) = 0;
  virtual void DestroyDecoder(void* decoder) = 0;
  virtual void SetOutputSize(void* decoder, int32_t width, int32_t height) = 0;
  virtual bool Restart(void* decoder) = 0;
  // A row of the width and components that the decoder was created with.
  virtual const uint8_t* DecodeNextRow(void* decoder) = 0;
  virtual int32_t GetSourceBytesUsed(void* decoder) = 0;

  virtual std::optional<KW_JpegImageInfo> ReadImageInfo(std::span<const uint8_t> source,
                                                        KW_Buffer<uint8_t>* icc_profile,
                                                        CKW_DIBAttribute* attribute) = 0;
  virtual std::optional<KW_Buffer<uint8_t>> Encode(const CKW_DIBSource& source, int32_t quality,
                                                   std::span<const uint8_t> icc_profile,
                                                   const CKW_DIBAttribute* attribute) = 0;

  virtual void* StartProgressive() = 0;
  virtual void FinishProgressive(void* context) = 0;
  virtual void InputProgressive(void* context, std::span<const uint8_t> data) = 0;
  virtual KW_JpegHeaderStatus ParseHeader(void* context, KW_JpegImageInfo& info,
                                          CKW_DIBAttribute* attribute) = 0;
  virtual bool BeginRows(void* context, int32_t down_scale) = 0;
  virtual bool ReadNextRow(void* context, std::span<uint8_t> row) = 0;
  virtual std::span<const uint8_t> GetRemainingInput(void* context) = 0;
};

// A backend's decoder and streaming context behind the module's own types.
std::unique_ptr<ICodec_ScanlineDecoder> NewBackendJpegDecoder(IKW_JpegBackend& backend,
                                                              std::span<const uint8_t> source,
                                                              int32_t width, int32_t height,
                                                              int32_t components,
                                                              bool color_transform);
ICodec_JpegModule::Context NewBackendJpegContext(IKW_JpegBackend& backend);
