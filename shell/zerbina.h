#pragma once

#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/com_ptr.h"
#include "platform/unique_handle.h"
#include "shell/module.h"
#include "shell/zerbina_interface.h"

namespace zerbina {

// The object behind one context menu. zerbina.cpp has its COM plumbing, context_menu.cpp the menu.
class CZerbina final : public IZerbina, public IShellExtInit, public IContextMenu {
 public:
  // A new object's own IUnknown. With `outer`, the other interfaces answer for that object.
  static platform::ComPtr<IUnknown> Create(IUnknown* outer);

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID id, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
                      VARIANT* result, EXCEPINFO* exception, UINT* bad_argument) override;

  // IShellExtInit
  STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE, IDataObject* selection, HKEY) override;

  // IContextMenu
  STDMETHODIMP QueryContextMenu(HMENU menu, UINT position, UINT first_id, UINT last_id,
                                UINT flags) override;
  STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* command) override;
  STDMETHODIMP GetCommandString(UINT_PTR, UINT kind, UINT*, CHAR* text, UINT capacity) override;

 private:
  // The IUnknown that never delegates; it counts the references and owns the object.
  class Identity final : public IUnknown {
   public:
    explicit Identity(CZerbina& owner) : owner_(owner) {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

   private:
    CZerbina& owner_;
    ULONG references_ = 0;
  };

  explicit CZerbina(IUnknown* outer);

  // First, so that it is the last member to go.
  const ModuleLock module_lock_;
  Identity identity_{*this};
  IUnknown& controller_;

  // The selected files of supported types. The vector does ClearFileArray's work: Initialize
  // replaces the paths, and the destructor frees them.
  std::vector<std::wstring> paths_;
  const platform::UniqueBitmap convert_bitmap_;
  const platform::UniqueBitmap combine_bitmap_;
};

}  // namespace zerbina
