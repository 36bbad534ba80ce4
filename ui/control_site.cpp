/*
 * Plays the container for an in-place OLE control that lives in an ordinary window. The site tells
 * the control which window and rectangle to use and hands it a frame for the root window. Most
 * notifications are merely accepted, since the container keeps no state that they could change.
 */
#include "ui/control_site.h"

#include "platform/com_object.h"

namespace ui {
namespace {

using platform::ComPtr;

template <class... Interfaces>
class OleWindow : public platform::ComObject<Interfaces...> {
 public:
  explicit OleWindow(HWND window) : window_(window) {}

  STDMETHODIMP GetWindow(HWND* window) override {
    *window = window_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 protected:
  // Only a handle, not ownership: a reference held by the control can keep this object alive after
  // the window is gone.
  const HWND window_;
};

class Frame final : public OleWindow<IOleInPlaceFrame> {
 public:
  using OleWindow::OleWindow;

  // Refusing all border space keeps the control from docking toolbars in the frame.
  STDMETHODIMP GetBorder(RECT*) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  // S_FALSE says that the frame has no use for the key.
  STDMETHODIMP TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

 private:
  // Both base interfaces are reached through the derived one, whose method table begins with
  // theirs, so the same pointer serves for all three.
  void* FindInterface(REFIID id) override {
    const bool is_base = id == IID_IOleWindow || id == IID_IOleInPlaceUIWindow;
    return OleWindow::FindInterface(is_base ? IID_IOleInPlaceFrame : id);
  }
};

class Site final : public OleWindow<IOleClientSite, IOleInPlaceSite> {
 public:
  using OleWindow::OleWindow;

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  // The out pointer is cleared even on failure, as COM expects, so that a caller cannot release
  // garbage.
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    *container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleInPlaceSite
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    *frame = ComPtr<Frame>(frame_).release();
    *document = nullptr;
    // The control gets the whole client area, unclipped: {0, 0, 300, 200} for one of 300 by 200.
    // In `info` the caller's `cb` survives and the fields not named become zero, which means no
    // accelerator table.
    GetClientRect(window_, position);
    *clip = *position;
    *info = {.cb = info->cb, .hwndFrame = GetAncestor(window_, GA_ROOT)};
    return S_OK;
  }
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(const RECT*) override { return S_OK; }

 private:
  // Of the two interfaces only IOleInPlaceSite derives from IOleWindow, so it answers for that
  // one.
  void* FindInterface(REFIID id) override {
    return OleWindow::FindInterface(id == IID_IOleWindow ? IID_IOleInPlaceSite : id);
  }

  // The base class has set `window_` by now. One frame serves every call of GetWindowContext,
  // which releases a copy of this pointer to give the caller a reference of its own.
  const ComPtr<Frame> frame_ = platform::MakeComObject<Frame>(GetAncestor(window_, GA_ROOT));
};

}  // namespace

ComPtr<IOleClientSite> CreateControlSite(HWND window) {
  return ComPtr<IOleClientSite>(new Site(window));
}

}  // namespace ui
