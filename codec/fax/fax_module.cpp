/*
 * Puts the fax decoder and encoder behind the module interface, holding no state of its own.
 */
#include "codec/fax/fax_module.h"

#include "codec/fax/fax_decoder.h"
#include "codec/fax/fax_encoder.h"

namespace {

class CCodec_FaxModule final : public ICodec_FaxModule {
 public:
  std::unique_ptr<ICodec_ScanlineDecoder> CreateDecoder(
      std::span<const uint8_t> source, int32_t width, int32_t height,
      const KW_FaxParameters& parameters) override {
    // Nonzero columns of 1728 replace a width of 1700, while 0 keeps it. The choice has to be made
    // here, because the decoder takes its size from these arguments and not from `parameters`.
    return NewFaxDecoder(source, parameters.columns ? parameters.columns : width,
                         parameters.rows ? parameters.rows : height, parameters);
  }

  std::optional<KW_Buffer<uint8_t>> EncodeG4(std::span<const uint8_t> source, int32_t width,
                                             int32_t height, int32_t pitch) override {
    return KW_FaxEncodeG4Image(source, width, height, pitch);
  }
};

}  // namespace

std::unique_ptr<ICodec_FaxModule> NewFaxModule() { return std::make_unique<CCodec_FaxModule>(); }
