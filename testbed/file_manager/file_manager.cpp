/*
 * Plays the shell's part towards a context-menu handler: it installs and registers the library,
 * builds a data object for the selection, and creates and drives the handler. The order is
 * InstallExtension, RunRegsvr32, CreateHandler, Initialize, the caller's own QueryContextMenu,
 * ReadMenu, Invoke and then WaitForHandOver. CreateHandler depends on what the registration wrote
 * and on COM being initialized on the calling thread. The started program answers through
 * received.txt in the install folder, which WaitForHandOver reads and deletes.
 */
#include "testbed/file_manager/file_manager.h"

#include <cstring>
#include <stdexcept>

#include "platform/com_object.h"
#include "platform/paths.h"
#include "platform/registry_key.h"
#include "platform/text.h"
#include "tests/support/places.h"
#include "tests/support/win32/program.h"
#include "tests/support/win32/wait.h"

namespace file_manager {
namespace {

namespace fs = std::filesystem;
using platform::ComPtr;

// `step` begins with a verb, as it completes "cannot ...". Success codes other than S_OK pass too.
void Check(HRESULT result, const std::string& step) {
  if (FAILED(result)) throw std::runtime_error("cannot " + step);
}

// Offers one block of CF_HDROP data and nothing else.
class Drop final : public platform::ComObject<IDataObject> {
 public:
  explicit Drop(std::string block) : block_(std::move(block)) {}

  STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (format->cfFormat != CF_HDROP) return DV_E_FORMATETC;
    *medium = {.tymed = TYMED_HGLOBAL};
    // GMEM_FIXED makes the handle the address of the memory, so the copy needs no GlobalLock. The
    // medium names no object for its release, so the receiver frees the block, and each call must
    // allocate a new one.
    medium->hGlobal = GlobalAlloc(GMEM_FIXED, block_.size());
    block_.copy(static_cast<char*>(medium->hGlobal), block_.size());
    return S_OK;
  }

  STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  // A handler cannot ask beforehand whether files are on offer; it has to try GetData.
  STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 private:
  const std::string block_;
};

}  // namespace

fs::path InstallExtension(const fs::path& folder) {
  const fs::path library = folder / "Shell Extensions" / "ZerbinaShellExtension.dll";
  fs::create_directories(library.parent_path());
  // Without options copy_file throws when the target exists, so a folder takes one installation
  // only.
  fs::copy_file(test::BinFolder() / library.filename(), library);
  fs::copy_file(test::BinFolder() / "list_receiver.exe", folder / "VelmoTesseloPDF.exe");
  return library;
}

DWORD RunRegsvr32(const std::wstring& options, const fs::path& library) {
  // /s suppresses the message boxes, which would otherwise hold up the wait for the exit. The
  // quotes are needed because "Shell Extensions" contains a space.
  const test::Program regsvr32(platform::GetSystemFolder() + L"\\regsvr32.exe",
                               L"/s " + options + L" \"" + library.native() + L'"');
  return regsvr32.WaitForExit().value();
}

ComPtr<IDataObject> SelectFiles(std::span<const fs::path> files) {
  // Owns the full ID lists. The items point into them, so they must live until GetUIObjectOf has
  // returned.
  std::vector<platform::UniqueComMemory<ITEMIDLIST>> owners(files.size());
  std::vector<LPCITEMIDLIST> items;
  for (size_t i = 0; i < files.size(); ++i) {
    Check(SHParseDisplayName(files[i].c_str(), nullptr, owners[i].put(), 0, nullptr),
          "find " + platform::Narrow(files[i].native()));
    items.push_back(ILFindLastID(owners[i].get()));
  }
  ComPtr<IShellFolder> folder;
  // Only the first file's parent is opened, and the items are single IDs relative to it; this is
  // why all files must share one folder. An empty selection throws at at(0).
  Check(SHBindToParent(owners.at(0).get(), IID_PPV_ARGS(folder.put()), nullptr), "open the folder");
  ComPtr<IDataObject> selection;
  Check(folder->GetUIObjectOf(nullptr, static_cast<UINT>(items.size()), items.data(),
                              IID_IDataObject, nullptr, reinterpret_cast<void**>(selection.put())),
        "select the files");
  return selection;
}

ComPtr<IDataObject> MakeDrop(std::string_view names, bool wide) {
  // pFiles is the offset of the names from the start of the block, so they must follow the header
  // directly. They are appended as given, with whatever terminators the caller put in.
  const DROPFILES header{.pFiles = sizeof(header), .fWide = wide};
  std::string block(reinterpret_cast<const char*>(&header), sizeof(header));
  return ComPtr<IDataObject>(new Drop(block.append(names)));
}

ComPtr<IDataObject> MakeDrop(std::span<const fs::path> files) {
  std::wstring names;
  // Each name ends with a null and one more ends the list: a and b become a, null, b, null, null,
  // which is 5 characters or 10 bytes.
  for (const fs::path& file : files) names += file.native() + L'\0';
  names += L'\0';
  return MakeDrop({reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t)},
                  true);
}

ComPtr<IContextMenu> CreateHandler() {
  // The shell keeps a handler's class ID as text in its key; the * branch applies to files of
  // every type.
  const auto entry = platform::RegistryKey::Open(HKEY_CLASSES_ROOT,
                                                 LR"(*\ShellEx\ContextMenuHandlers\Velmo_Zerbina)");
  CLSID class_id;
  Check(CLSIDFromString(entry.ReadString(nullptr).value_or(L"").c_str(), &class_id),
        "find the handler");
  ComPtr<IContextMenu> handler;
  Check(CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(handler.put())),
        "create the handler");
  return handler;
}

// Must precede QueryContextMenu, since the entries depend on the selection. The result is
// returned, not checked, so that a caller can look at a refusal.
HRESULT Initialize(const ComPtr<IContextMenu>& handler, IDataObject* selection) {
  return handler.As<IShellExtInit>()->Initialize(nullptr, selection, nullptr);
}

HRESULT Invoke(const ComPtr<IContextMenu>& handler, UINT offset) {
  // A verb whose high word is zero is a menu offset instead of a string. It counts from the first
  // ID given to QueryContextMenu, so an item's ID serves as the offset when that was 0.
  CMINVOKECOMMANDINFO command{.cbSize = sizeof(command), .lpVerb = MAKEINTRESOURCEA(offset)};
  return handler->InvokeCommand(&command);
}

std::vector<MenuItem> ReadMenu(HMENU menu) {
  std::vector<MenuItem> items;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    wchar_t text[512] = {};
    MENUITEMINFOW item{.cbSize = sizeof(item),
                       .fMask = MIIM_ID | MIIM_STRING | MIIM_CHECKMARKS,
                       .dwTypeData = text,
                       .cch = std::size(text)};
    // TRUE looks the item up by position, as IDs need not be unique.
    GetMenuItemInfoW(menu, position, TRUE, &item);
    items.push_back({item.wID, text, item.hbmpUnchecked});
  }
  return items;
}

HandOver WaitForHandOver(const fs::path& folder) {
  const fs::path record = folder / "received.txt";
  // Once renamed into place the record may still be held open for a moment by the rename itself,
  // so it is there before it can be read.
  std::string text;
  const auto read = [&] {
    // With an error code, a failed look at the file counts as "not there yet" instead of throwing.
    std::error_code absent;
    if (!fs::exists(record, absent)) return false;
    try {
      text = test::ReadBytes(record);
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  };
  if (!test::WaitUntil(read)) {
    throw std::runtime_error("the editor was not started, or left no record");
  }
  HandOver hand_over{platform::Widen(text)};
  // Otherwise the next wait would take this record for its own.
  fs::remove(record);

  const std::wstring& parameters = hand_over.parameters;
  if (const size_t quote = parameters.find(L'"'); quote != parameters.npos) {
    // Takes what lies between the first quote and the last character, so the quoted path must come
    // last. For x "C:\t" the quote is at 2 and the size is 8, which gives 4 characters from 3 on.
    hand_over.list_file = parameters.substr(quote + 1, parameters.size() - quote - 2);
    const std::string bytes = test::ReadBytes(hand_over.list_file);
    // Rounds up, so that an odd last byte still fits: 5 bytes make 3 characters.
    hand_over.list.resize((bytes.size() + 1) / sizeof(wchar_t));
    std::memcpy(hand_over.list.data(), bytes.data(), bytes.size());
  }
  return hand_over;
}

}  // namespace file_manager
