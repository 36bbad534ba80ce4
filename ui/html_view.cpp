#include "ui/html_view.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>

#include <utility>

#include "platform/com_object.h"
#include "ui/control_site.h"

namespace ui {
namespace {

// Sets the event's parameter `cancel`, counted from the last one as the system passes them, which
// the control then reads back.
void Refuse(const DISPPARAMS& parameters, UINT cancel) {
  if (cancel >= parameters.cArgs) return;
  const VARIANT& flag = parameters.rgvarg[cancel];
  if (flag.vt == (VT_BYREF | VT_BOOL) && flag.pboolVal) *flag.pboolVal = VARIANT_TRUE;
}

platform::ComPtr<IConnectionPoint> BrowserEvents(const platform::ComPtr<IOleObject>& control) {
  const auto points = control.As<IConnectionPointContainer>();
  platform::ComPtr<IConnectionPoint> point;
  if (points) points->FindConnectionPoint(DIID_DWebBrowserEvents2, point.put());
  return point;
}

}  // namespace

// Hears the control's events, and lets through only the navigation that the view permits.
class HtmlView::NavigationGuard final : public platform::ComObject<IDispatch> {
 public:
  // For the next navigation, which the view starts itself.
  void Permit(bool permitted) { permitted_ = permitted; }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*,
                      EXCEPINFO*, UINT*) override {
    if (!parameters) return S_OK;
    switch (event) {
      case DISPID_BEFORENAVIGATE2:  // ..., Headers, Cancel
        if (!std::exchange(permitted_, false)) Refuse(*parameters, 0);
        break;
      case DISPID_NEWWINDOW2:  // Window, Cancel
        Refuse(*parameters, 0);
        break;
      case DISPID_NEWWINDOW3:  // Window, Cancel, Flags, Context, Address
        Refuse(*parameters, 3);
        break;
      default:
        break;
    }
    return S_OK;
  }

 private:
  void* FindInterface(REFIID id) override {
    return ComObject::FindInterface(id == DIID_DWebBrowserEvents2 ? IID_IDispatch : id);
  }

  bool permitted_ = false;
};

HtmlView::HtmlView() : has_ole_(SUCCEEDED(OleInitialize(nullptr))) {}

HtmlView::~HtmlView() {
  CloseControl();
  if (has_ole_) OleUninitialize();
}

bool HtmlView::Create(const wchar_t* name, const RECT& rect, HWND parent, int id) {
  // A static control that paints nothing and lets the mouse reach its children.
  constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_OWNERDRAW | SS_NOTIFY;
  if (!CreateChild(L"Static", name, kStyle, rect, parent, id)) return false;
  if (OpenControl()) return true;
  Destroy();
  return false;
}

void HtmlView::Navigate(const std::wstring& location) const {
  const platform::UniqueResource<BSTR, SysFreeString> text(SysAllocString(location.c_str()));
  VARIANT none{};
  const auto browser = control_.As<IWebBrowser>();
  if (!browser || !text) return;
  guard_->Permit(true);
  if (FAILED(browser->Navigate(text.get(), &none, &none, &none, &none))) guard_->Permit(false);
}

void HtmlView::Stop() const {
  if (const auto browser = control_.As<IWebBrowser>()) browser->Stop();
}

// Lets the control have keys such as Ctrl+C before the dialog does.
bool HtmlView::PreTranslateMessage(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const auto active = control_.As<IOleInPlaceActiveObject>();
  return active && active->TranslateAccelerator(&message) == S_OK;
}

Reply HtmlView::OnMessage(const Message& message) {
  if (message.id != WM_SIZE) return std::nullopt;
  const RECT area = ClientRect();
  if (const auto placed = control_.As<IOleInPlaceObject>()) placed->SetObjectRects(&area, &area);
  return 0;
}

// The guard listens before the control has a window, so that nothing can be navigated unheard.
bool HtmlView::OpenControl() {
  const platform::ComPtr<IOleClientSite> site = CreateControlSite(handle());
  const RECT area = ClientRect();
  guard_ = platform::MakeComObject<NavigationGuard>();
  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(control_.put())))) {
    return false;
  }
  const platform::ComPtr<IConnectionPoint> events = BrowserEvents(control_);
  return events && SUCCEEDED(events->Advise(guard_.get(), &guard_cookie_)) &&
         SUCCEEDED(control_->SetClientSite(site.get())) &&
         SUCCEEDED(
             control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, handle(), &area));
}

void HtmlView::CloseControl() {
  const platform::ComPtr<IOleObject> control = std::move(control_);
  if (!control) return;
  if (const platform::ComPtr<IConnectionPoint> events = BrowserEvents(control)) {
    events->Unadvise(std::exchange(guard_cookie_, 0));
  }
  control->Close(OLECLOSE_NOSAVE);
  control->SetClientSite(nullptr);
}

}  // namespace ui
