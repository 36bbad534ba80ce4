#include "testbed/agreement/browser_control.h"

#include <exdisp.h>

#include <fstream>
#include <regex>

#include "platform/com_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/window.h"

namespace testbed {
namespace {

using platform::ComPtr;

void Record(const std::string& call) {
  std::ofstream("C:\\browser.log", std::ios::app | std::ios::binary) << call << '\n';
}

std::wstring TextOf(std::string html) {
  const std::pair<const char*, const char*> steps[] = {
      {R"(\s+)", " "}, {R"(</(p|h\d)> ?)", "\r\n\r\n"}, {"<[^>]*> ?", ""}};
  for (const auto& [pattern, replacement] : steps) {
    html = std::regex_replace(html, std::regex(pattern), replacement);
  }
  return platform::Widen(html);
}

#define UNUSED_METHOD(name, ...) \
  STDMETHODIMP name(__VA_ARGS__) override { return E_NOTIMPL; }

// The methods that a plain container never calls.
class UnusedMethods : public platform::ComObject<IOleObject, IWebBrowser> {
  UNUSED_METHOD(GetClientSite, IOleClientSite**)
  UNUSED_METHOD(SetHostNames, LPCOLESTR, LPCOLESTR)
  UNUSED_METHOD(SetMoniker, DWORD, IMoniker*)
  UNUSED_METHOD(GetMoniker, DWORD, DWORD, IMoniker**)
  UNUSED_METHOD(InitFromData, IDataObject*, BOOL, DWORD)
  UNUSED_METHOD(GetClipboardData, DWORD, IDataObject**)
  UNUSED_METHOD(EnumVerbs, IEnumOLEVERB**)
  UNUSED_METHOD(Update)
  UNUSED_METHOD(IsUpToDate)
  UNUSED_METHOD(GetUserClassID, CLSID*)
  UNUSED_METHOD(GetUserType, DWORD, LPOLESTR*)
  UNUSED_METHOD(SetExtent, DWORD, SIZEL*)
  UNUSED_METHOD(GetExtent, DWORD, SIZEL*)
  UNUSED_METHOD(Advise, IAdviseSink*, DWORD*)
  UNUSED_METHOD(Unadvise, DWORD)
  UNUSED_METHOD(EnumAdvise, IEnumSTATDATA**)
  UNUSED_METHOD(GetMiscStatus, DWORD, DWORD*)
  UNUSED_METHOD(SetColorScheme, LOGPALETTE*)

  UNUSED_METHOD(GetTypeInfoCount, UINT*)
  UNUSED_METHOD(GetTypeInfo, UINT, LCID, ITypeInfo**)
  UNUSED_METHOD(GetIDsOfNames, REFIID, LPOLESTR*, UINT, LCID, DISPID*)
  UNUSED_METHOD(Invoke, DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
  UNUSED_METHOD(GoBack)
  UNUSED_METHOD(GoForward)
  UNUSED_METHOD(GoHome)
  UNUSED_METHOD(GoSearch)
  UNUSED_METHOD(Refresh)
  UNUSED_METHOD(Refresh2, VARIANT*)
  UNUSED_METHOD(get_Application, IDispatch**)
  UNUSED_METHOD(get_Parent, IDispatch**)
  UNUSED_METHOD(get_Container, IDispatch**)
  UNUSED_METHOD(get_Document, IDispatch**)
  UNUSED_METHOD(get_TopLevelContainer, VARIANT_BOOL*)
  UNUSED_METHOD(get_Type, BSTR*)
  UNUSED_METHOD(get_Left, LONG*)
  UNUSED_METHOD(put_Left, LONG)
  UNUSED_METHOD(get_Top, LONG*)
  UNUSED_METHOD(put_Top, LONG)
  UNUSED_METHOD(get_Width, LONG*)
  UNUSED_METHOD(put_Width, LONG)
  UNUSED_METHOD(get_Height, LONG*)
  UNUSED_METHOD(put_Height, LONG)
  UNUSED_METHOD(get_LocationName, BSTR*)
  UNUSED_METHOD(get_LocationURL, BSTR*)
  UNUSED_METHOD(get_Busy, VARIANT_BOOL*)
};

class BrowserControl final : public UnusedMethods {
 public:
  ~BrowserControl() override { Record("Released"); }

 private:
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr<IOleClientSite>(site).As<IOleInPlaceSite>();
    return S_OK;
  }

  // Like the real control, this takes its parent and its place from the site.
  STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
    if (verb != OLEIVERB_INPLACEACTIVATE || !site_ || site_->CanInPlaceActivate() != S_OK) {
      return E_FAIL;
    }
    HWND parent = nullptr;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{};
    RECT clip{};
    OLEINPLACEFRAMEINFO info{.cb = sizeof(info)};
    site_->GetWindow(&parent);
    site_->GetWindowContext(frame.put(), document.put(), &position, &clip, &info);

    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE;
    if (!frame || !text_.CreateChild(L"Edit", L"", kStyle, position, parent, 1)) return E_FAIL;
    text_.SetFont(ui::WindowRef(info.hwndFrame).Font());
    text_.Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(12, 12));
    return site_->OnInPlaceActivate();
  }

  STDMETHODIMP Close(DWORD) override {
    Record("Close");
    text_.Destroy();
    return S_OK;
  }

  STDMETHODIMP Navigate(BSTR location, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    Record("Navigate " + platform::Narrow(location));
    text_.SetText(TextOf(platform::ReadWholeFile(location).value_or("The file cannot be shown.")));
    return S_OK;
  }

  STDMETHODIMP Stop() override {
    Record("Stop");
    return S_OK;
  }

  ComPtr<IOleInPlaceSite> site_;
  ui::Window text_;
};

}  // namespace

ComPtr<IUnknown> CreateBrowserControl() {
  return platform::MakeComObject<BrowserControl>().As<IUnknown>();
}

}  // namespace testbed
