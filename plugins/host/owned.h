// Ownership of the editor's objects: `Owned<HostBitmap> bitmap(HostBitmap_New());`. Hand an object
// over to the editor with release().
#pragma once

#include <memory>
#include <type_traits>

#include "plugins/host/operations.h"

namespace host {

// Deleter of Owned. Overload resolution on the handle's static type picks the release operation,
// so one deleter type serves all the kinds listed. A new kind of handle needs its own line here
// before it can be owned properly.
struct Releaser {
  void operator()(HostBitmap handle) const { HostBitmap_Release(handle); }
  void operator()(HostByteString handle) const { HostByteString_Release(handle); }
  void operator()(HostColor handle) const { HostColor_Release(handle); }
  void operator()(HostFont handle) const { HostFont_Release(handle); }
  void operator()(HostFontInfo handle) const { HostFontInfo_Release(handle); }
  void operator()(HostLanguage handle) const { HostLanguage_Release(handle); }
  void operator()(HostMenu handle) const { HostMenu_Release(handle); }
  void operator()(HostMenuItem handle) const { HostMenuItem_Release(handle); }
  void operator()(HostProgress handle) const { HostProgress_Release(handle); }
  void operator()(HostStream handle) const { HostStream_Release(handle); }
  void operator()(HostToolbar handle) const { HostToolbar_Release(handle); }
  void operator()(HostToolButton handle) const { HostToolButton_Release(handle); }
  void operator()(HostWideString handle) const { HostWideString_Release(handle); }
  void operator()(PdfDocSettings handle) const { PdfDocSettings_Release(handle); }
  void operator()(PdfDocument handle) const { PdfDocument_Release(handle); }
  void operator()(PdfObject handle) const { PdfObject_Release(handle); }
  void operator()(PdfPage handle) const { PdfPage_Release(handle); }
  void operator()(PdfPageAnnots handle) const { PdfPageAnnots_Release(handle); }
  // The one operation here that is not named after its handle: page objects are released through
  // the page content operations.
  void operator()(PdfPageObject handle) const { PdfPageContent_ReleaseObject(handle); }
  void operator()(PdfProgressiveParse handle) const { PdfProgressiveParse_Release(handle); }
  void operator()(PdfStreamReader handle) const { PdfStreamReader_Release(handle); }
  void operator()(PdfTextPage handle) const { PdfTextPage_Release(handle); }
};

// Handles are pointers while unique_ptr wants the pointee, so the pointer is stripped here and
// unique_ptr puts it back: get() on an Owned<HostBitmap> gives a HostBitmap. unique_ptr skips the
// deleter for null, so the result of a creation that failed may be wrapped unchecked. Wrap a
// handle once only, and only when it is yours to release; two owners would release it twice.
template <class Handle>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser>;

}  // namespace host
