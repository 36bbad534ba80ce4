#include "graphics/fonts/win32/direct_write_loader.h"

#include "core/checked_math.h"

namespace {

CDwFontFileLoader* g_loader = nullptr;

}  // namespace

HRESULT CDwFontFileStream::ReadFileFragment(const void** start, UINT64 offset, UINT64 size,
                                            void** context) {
  *start = nullptr;
  *context = nullptr;
  if (!RangeFits(offset, size, data_.size())) return E_FAIL;
  *start = data_.data() + offset;
  return S_OK;
}

HRESULT CDwFontFileStream::GetFileSize(UINT64* size) {
  *size = data_.size();
  return S_OK;
}

HRESULT CDwFontFileStream::GetLastWriteTime(UINT64* time) {
  *time = 0;
  return E_NOTIMPL;
}

platform::ComPtr<IDWriteFontFileLoader> CDwFontFileLoader::Get() {
  if (!g_loader) g_loader = new CDwFontFileLoader;
  return platform::ComPtr<IDWriteFontFileLoader>(g_loader);
}

CDwFontFileLoader::~CDwFontFileLoader() { g_loader = nullptr; }

HRESULT CDwFontFileLoader::CreateStreamFromKey(const void* key, UINT32 key_size,
                                               IDWriteFontFileStream** stream) {
  *stream = nullptr;
  if (!key) return E_FAIL;
  *stream = new CDwFontFileStream({static_cast<const uint8_t*>(key), key_size});
  if (!*stream) return E_OUTOFMEMORY;
  (*stream)->AddRef();
  return S_OK;
}

void CKW_DirectWriteState::Release() {
  if (factory && !registered_elsewhere) {
    // Without memory for a new loader there is none to take off.
    if (const auto loader = CDwFontFileLoader::Get())
      factory->UnregisterFontFileLoader(loader.get());
  }
  factory.reset();
  object.reset();
}
