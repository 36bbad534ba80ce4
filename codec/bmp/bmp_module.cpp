#include "codec/bmp/bmp_module.h"

#include "codec/bmp/bmp_context.h"

namespace {

class CCodec_BmpModule final : public ICodec_BmpModule {
 public:
  const char* GetLastError() const override { return error_.c_str(); }
  Context StartProgressive(IKW_BmpClient& client) override {
    return Context(new KW_BmpContext(client, error_));
  }
  void FinishProgressive(Context) override {}
  std::span<const uint8_t> GetRemainingInput(KW_BmpContext& context) override {
    return context.GetRemainingInput();
  }
  void InputProgressive(KW_BmpContext& context, std::span<const uint8_t> data) override {
    context.SetInput(data);
  }
  KW_DecodeStatus ParseHeader(KW_BmpContext& context, KW_BmpHeader& header,
                              CKW_DIBAttribute* attribute) override {
    return context.ParseHeader(header, attribute);
  }
  KW_DecodeStatus DecodeImage(KW_BmpContext& context) override { return context.DecodeImage(); }

 private:
  codec::ErrorText error_;
};

}  // namespace

void DestroyHandle(KW_BmpContext* context) { delete context; }

std::unique_ptr<ICodec_BmpModule> NewBmpModule() { return std::make_unique<CCodec_BmpModule>(); }
