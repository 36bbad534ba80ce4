// Serves fonts that lie in memory to DirectWrite.
#pragma once

#include <dwrite.h>

#include <cstdint>
#include <span>

#include "core/object.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"

// Does not own the data, which must outlive it.
class CDwFontFileStream final : public CKW_Object,
                                public platform::ComObject<IDWriteFontFileStream> {
 public:
  explicit CDwFontFileStream(std::span<const uint8_t> data) : data_(data) {}

  HRESULT STDMETHODCALLTYPE ReadFileFragment(const void** start, UINT64 offset, UINT64 size,
                                             void** context) override;
  void STDMETHODCALLTYPE ReleaseFileFragment(void*) override {}
  HRESULT STDMETHODCALLTYPE GetFileSize(UINT64* size) override;
  HRESULT STDMETHODCALLTYPE GetLastWriteTime(UINT64* time) override;

 private:
  std::span<const uint8_t> data_;
};

// The key of a font file is the font's data itself.
class CDwFontFileLoader final : public CKW_Object,
                                public platform::ComObject<IDWriteFontFileLoader> {
 public:
  // The process's one loader, made anew once all references to the last one are gone. Null if
  // memory runs out.
  static platform::ComPtr<IDWriteFontFileLoader> Get();

  HRESULT STDMETHODCALLTYPE CreateStreamFromKey(const void* key, UINT32 key_size,
                                                IDWriteFontFileStream** stream) override;

 private:
  CDwFontFileLoader() = default;
  ~CDwFontFileLoader() override;
};

// What the engine holds of DirectWrite. It stays empty unless the application fills it.
struct CKW_DirectWriteState {
  ~CKW_DirectWriteState() { Release(); }

  // Takes the loader off the factory, unless another owner registered it, and lets everything go.
  void Release();

  platform::ComPtr<IUnknown> object;
  platform::ComPtr<IDWriteFactory> factory;
  bool registered_elsewhere = false;
};
