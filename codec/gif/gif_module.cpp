/*
 * Passes the calls of the module interface on to the KW_GifContext they name. The contexts are all
 * made with this module's error_, the text that GetLastError returns.
 */
#include "codec/gif/gif_module.h"

#include "codec/gif/gif_context.h"

namespace {

class CCodec_GifModule final : public ICodec_GifModule {
 public:
  const char* GetLastError() const override { return error_.c_str(); }
  Context StartProgressive(IKW_GifClient& client) override {
    return Context(new KW_GifContext(client, error_));
  }
  // Taking the handle by value does the work: its deleter destroys the context on return, and an
  // empty handle does nothing.
  void FinishProgressive(Context) override {}
  std::span<const uint8_t> GetRemainingInput(KW_GifContext& context) override {
    return context.GetRemainingInput();
  }
  void InputProgressive(KW_GifContext& context, std::span<const uint8_t> data) override {
    context.SetInput(data);
  }
  KW_DecodeStatus ParseHeader(KW_GifContext& context, KW_GifHeader& header) override {
    return context.ParseHeader(header);
  }
  KW_DecodeStatus ReadFrameCount(KW_GifContext& context, int32_t& count) override {
    return context.ReadFrameCount(count);
  }
  KW_DecodeStatus DecodeFrame(KW_GifContext& context, int32_t frame,
                              CKW_DIBAttribute* attribute) override {
    return context.DecodeFrame(frame, attribute);
  }

 private:
  codec::ErrorText error_;
};

}  // namespace

// delete needs the complete type, which callers with only the forward declaration lack.
void DestroyHandle(KW_GifContext* context) { delete context; }

std::unique_ptr<ICodec_GifModule> NewGifModule() { return std::make_unique<CCodec_GifModule>(); }
