#include "ui/html_view.h"

#include <exdisp.h>

#include <utility>

#include "ui/control_site.h"

namespace ui {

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
  if (const auto browser = control_.As<IWebBrowser>()) {
    browser->Navigate(text.get(), &none, &none, &none, &none);
  }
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

bool HtmlView::OpenControl() {
  const platform::ComPtr<IOleClientSite> site = CreateControlSite(handle());
  const RECT area = ClientRect();
  return SUCCEEDED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(control_.put()))) &&
         SUCCEEDED(control_->SetClientSite(site.get())) &&
         SUCCEEDED(
             control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.get(), 0, handle(), &area));
}

void HtmlView::CloseControl() {
  const platform::ComPtr<IOleObject> control = std::move(control_);
  if (!control) return;
  control->Close(OLECLOSE_NOSAVE);
  control->SetClientSite(nullptr);
}

}  // namespace ui
