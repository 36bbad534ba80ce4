#include "shell/zerbina.h"

#include "platform/resources.h"
#include "shell/resource_ids.h"

namespace zerbina {
namespace {

using platform::ComPtr;

platform::UniqueBitmap LoadMenuBitmap(UINT id) {
  return platform::UniqueBitmap(LoadBitmapW(platform::CurrentModule(), MAKEINTRESOURCEW(id)));
}

}  // namespace

ComPtr<IUnknown> CZerbina::Create(IUnknown* outer) {
  return ComPtr<IUnknown>(&(new CZerbina(outer))->identity_);
}

CZerbina::CZerbina(IUnknown* outer)
    : controller_(outer ? *outer : identity_),
      convert_bitmap_(LoadMenuBitmap(IDB_CONVERT)),
      combine_bitmap_(LoadMenuBitmap(IDB_COMBINE)) {}

HRESULT CZerbina::Identity::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  IUnknown* found = nullptr;
  if (id == IID_IUnknown) found = this;
  if (id == IID_IZerbina || id == IID_IDispatch) found = static_cast<IZerbina*>(&owner_);
  if (id == IID_IShellExtInit) found = static_cast<IShellExtInit*>(&owner_);
  if (id == IID_IContextMenu) found = static_cast<IContextMenu*>(&owner_);
  *object = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

ULONG CZerbina::Identity::AddRef() { return ++references_; }

ULONG CZerbina::Identity::Release() {
  const ULONG left = --references_;
  if (left == 0) delete &owner_;
  return left;
}

HRESULT CZerbina::QueryInterface(REFIID id, void** object) {
  return controller_.QueryInterface(id, object);
}

ULONG CZerbina::AddRef() { return controller_.AddRef(); }

ULONG CZerbina::Release() { return controller_.Release(); }

HRESULT CZerbina::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT CZerbina::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  return Guarded([&] {
    ComPtr<ITypeLib> library;
    const HRESULT loaded = CZerbinaShellExtensionModule::LoadTypeLibrary(library);
    return FAILED(loaded) ? loaded : library->GetTypeInfoOfGuid(IID_IZerbina, info);
  });
}

HRESULT CZerbina::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) {
  ComPtr<ITypeInfo> info;
  const HRESULT loaded = GetTypeInfo(0, locale, info.put());
  return FAILED(loaded) ? loaded : info->GetIDsOfNames(names, count, ids);
}

HRESULT CZerbina::Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
                         VARIANT* result, EXCEPINFO* exception, UINT* bad_argument) {
  ComPtr<ITypeInfo> info;
  const HRESULT loaded = GetTypeInfo(0, locale, info.put());
  if (FAILED(loaded)) return loaded;
  return info->Invoke(static_cast<IZerbina*>(this), member, flags, parameters, result, exception,
                      bad_argument);
}

}  // namespace zerbina
