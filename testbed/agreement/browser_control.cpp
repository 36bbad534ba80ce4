/*
 * Stands in for the web browser control: it shows a page file as plain text in an edit window and
 * logs the calls it gets. The container sets a site, activates the control in place through
 * DoVerb, and then navigates. Navigate and a double click on the text both end in Show, which asks
 * the event listener first and only then reads the file. PageText holds the callback that leads
 * back into Show, and Events holds the listener that can refuse.
 */
#include "testbed/agreement/browser_control.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <olectl.h>

#include <array>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/com_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/window.h"

namespace testbed {
namespace {

using platform::ComPtr;

// The temporary stream closes at the end of the statement, so each line is handed to the system
// before the caller goes on. Append mode keeps the lines of earlier runs.
void Record(const std::string& call) {
  std::ofstream("C:\\browser.log", std::ios::app | std::ios::binary) << call << '\n';
}

// The order of the steps matters. White space is collapsed first, so that only the line breaks put
// in by the second step remain; paragraph ends are replaced before the last step would strip them
// as ordinary tags. "<p>One</p> <p>Two</p>" becomes "One", a blank line, "Two" and another blank
// line.
std::wstring TextOf(std::string html) {
  const std::pair<const char*, const char*> steps[] = {
      {R"(\s+)", " "}, {R"(</(p|h\d)> ?)", "\r\n\r\n"}, {"<[^>]*> ?", ""}};
  for (const auto& [pattern, replacement] : steps) {
    html = std::regex_replace(html, std::regex(pattern), replacement);
  }
  return platform::Widen(html);
}

// The first link of a page, as written; empty when it has none.
std::string FirstLink(const std::string& html) {
  // The match refers into `html`, so the group is copied out as a string. The pattern holds a
  // parenthesis followed by a quote, which would end a raw string without the `re` delimiter.
  std::smatch link;
  return std::regex_search(html, link, std::regex(R"re(href="([^"]*)")re")) ? link[1].str() : "";
}

#define UNUSED_METHOD(name, ...) \
  STDMETHODIMP name(__VA_ARGS__) override { return E_NOTIMPL; }

// The control's events, with one listener at most, which it asks as the real control does.
class Events final : public platform::ComObject<IConnectionPoint> {
 public:
  // False when the listener cancelled the navigation.
  bool BeforeNavigate(IDispatch* browser, const std::wstring& location) const {
    if (!listener_) return true;
    // The VARIANT below only borrows this string, which must live until Invoke has returned;
    // nothing clears the VARIANT.
    const platform::UniqueResource<BSTR, SysFreeString> text(SysAllocString(location.c_str()));
    VARIANT address{};
    address.vt = VT_BSTR;
    address.bstrVal = text.get();
    VARIANT none{};
    VARIANT_BOOL cancel = VARIANT_FALSE;
    std::array<VARIANT, 7> arguments{};  // the last parameter first
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &cancel;
    // Headers, post data, target frame and flags, in that reversed order, all share one empty
    // VARIANT.
    for (int i = 1; i <= 4; ++i) {
      arguments[i].vt = VT_BYREF | VT_VARIANT;
      arguments[i].pvarVal = &none;
    }
    arguments[5].vt = VT_BYREF | VT_VARIANT;
    arguments[5].pvarVal = &address;
    arguments[6].vt = VT_DISPATCH;
    arguments[6].pdispVal = browser;
    DISPPARAMS parameters{.rgvarg = arguments.data(), .cArgs = static_cast<UINT>(arguments.size())};
    listener_->Invoke(DISPID_BEFORENAVIGATE2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr,
                      nullptr, nullptr);
    // The result of Invoke plays no part: a listener that fails without setting the flag lets the
    // navigation go on.
    return cancel == VARIANT_FALSE;
  }

 private:
  STDMETHODIMP GetConnectionInterface(IID* id) override {
    *id = DIID_DWebBrowserEvents2;
    return S_OK;
  }
  UNUSED_METHOD(GetConnectionPointContainer, IConnectionPointContainer**)
  UNUSED_METHOD(EnumConnections, IEnumConnections**)
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
    if (listener_) return CONNECT_E_ADVISELIMIT;
    if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2,
                                    reinterpret_cast<void**>(listener_.put())))) {
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = 1;
    return S_OK;
  }
  STDMETHODIMP Unadvise(DWORD cookie) override {
    // Advise gives out no cookie but 1, and a second Unadvise finds no listener.
    if (cookie != 1 || !listener_) return CONNECT_E_NOCONNECTION;
    listener_.reset();
    return S_OK;
  }

  ComPtr<IDispatch> listener_;
};

// Shows the page's text; a double click follows the page's first link.
class PageText final : public ui::Window {
 public:
  std::function<void()> follow_link;

 private:
  ui::Reply OnMessage(const ui::Message& message) override {
    if (message.id != WM_LBUTTONDBLCLK || !follow_link) return std::nullopt;
    // Following it may replace it.
    const std::function<void()> follow = follow_link;
    follow();
    return 0;
  }
};

// The methods that a plain container never calls.
class UnusedMethods
    : public platform::ComObject<IOleObject, IWebBrowser, IConnectionPointContainer> {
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

  UNUSED_METHOD(EnumConnectionPoints, IEnumConnectionPoints**)
};

class BrowserControl final : public UnusedMethods {
 public:
  // Written when the object is destroyed, so a reference that is never given back shows as a
  // missing line in the log.
  ~BrowserControl() override { Record("Released"); }

 private:
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr<IOleClientSite>(site).As<IOleInPlaceSite>();
    return S_OK;
  }

  // Like the real control, this takes its parent and its place from the site.
  STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
    // S_FALSE from the site is a success code that means no, hence the comparison with S_OK
    // instead of a test for failure.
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
    // The edit window starts empty, so activation has to come before Navigate for a page to show.
    if (!frame || !text_.CreateChild(L"Edit", L"", kStyle, position, parent, 1)) return E_FAIL;
    text_.SetFont(ui::WindowRef(info.hwndFrame).Font());
    text_.Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(12, 12));
    return site_->OnInPlaceActivate();
  }

  STDMETHODIMP Close(DWORD) override {
    Record("Close");
    // Only the window goes here; the object lives on until its references are gone, so "Close" is
    // logged before "Released".
    text_.Destroy();
    return S_OK;
  }

  STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override {
    *point = nullptr;
    if (id != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
    *point = ComPtr<IConnectionPoint>(events_.get()).release();
    return S_OK;
  }

  STDMETHODIMP Navigate(BSTR location, VARIANT*, VARIANT*, VARIANT*, VARIANT*) override {
    Show(location);
    return S_OK;
  }

  // Links come through here too, so the listener can refuse them like any other navigation. A
  // refusal leaves the shown text and its link as they were.
  void Show(const std::wstring& location) {
    if (!events_->BeforeNavigate(this, location)) {
      Record("Refused " + platform::Narrow(location));
      return;
    }
    Record("Navigate " + platform::Narrow(location));
    // The location is used as a file path just as given; a link is not resolved against the page
    // that holds it. When the file cannot be read, the sentence shown instead has no link, so a
    // double click then does nothing.
    const std::string page =
        platform::ReadWholeFile(location).value_or("The file cannot be shown.");
    text_.SetText(TextOf(page));
    const std::wstring link = platform::Widen(FirstLink(page));
    // When a link is followed, `location` refers to the string captured in the old callback, which
    // this assignment replaces; the copy that PageText runs keeps that string alive. Capturing
    // `this` without a reference avoids a cycle, as the control owns `text_`.
    text_.follow_link = [this, link] {
      if (!link.empty()) Show(link);
    };
  }

  // Navigate has finished loading by the time it returns, so there is nothing left to stop.
  STDMETHODIMP Stop() override {
    Record("Stop");
    return S_OK;
  }

  ComPtr<IOleInPlaceSite> site_;
  // An object of its own, since a container may hold the connection point separately from the
  // control. It keeps no pointer back: BeforeNavigate is given the browser at each call.
  const ComPtr<Events> events_ = platform::MakeComObject<Events>();
  PageText text_;
};

}  // namespace

ComPtr<IUnknown> CreateBrowserControl() {
  return platform::MakeComObject<BrowserControl>().As<IUnknown>();
}

}  // namespace testbed
