// Serves fonts that lie in memory to DirectWrite.
#pragma once

#include <dwrite.h>

#include <cstdint>
#include <span>

#include "core/object.h"
#include "platform/com_ptr.h"

// The reference count and interface query of a COM object with one interface. The count starts at
// 0.
template <class Interface>
class DirectWriteObject : public CKW_Object, public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) final {
    *object = nullptr;
    if (id != __uuidof(IUnknown) && id != __uuidof(Interface)) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }

  ULONG STDMETHODCALLTYPE AddRef() final { return InterlockedIncrement(&references_); }

  ULONG STDMETHODCALLTYPE Release() final {
    const ULONG remaining = InterlockedDecrement(&references_);
    if (remaining == 0) delete this;
    return remaining;
  }

 protected:
  virtual ~DirectWriteObject() = default;

 private:
  LONG references_ = 0;
};

// Does not own the data, which must outlive it.
class CDwFontFileStream final : public DirectWriteObject<IDWriteFontFileStream> {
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
class CDwFontFileLoader final : public DirectWriteObject<IDWriteFontFileLoader> {
 public:
  // The process's one loader, made anew once all references to the last one are gone.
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
