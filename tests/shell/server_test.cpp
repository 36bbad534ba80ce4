#include <set>

#include "platform/registry_key.h"
#include "settings/product.h"
#include "shell/zerbina_interface.h"
#include "tests/shell/installed_extension.h"

namespace {

using file_manager::RunRegsvr32;
using platform::ComPtr;
using platform::RegistryKey;
using Server = InstalledExtension;

const std::wstring kClassKey = std::wstring(L"CLSID\\") + settings::kZerbinaClsid;
const std::wstring kUserClasses = L"Software\\Classes\\";

// The keys directly below each of the shared keys that registration adds to.
std::set<std::wstring> Snapshot(HKEY root, const std::wstring& classes = L"") {
  std::set<std::wstring> keys;
  for (const std::wstring parent :
       {L"AppID", L"CLSID", L"Interface", L"TypeLib", LR"(*\ShellEx\ContextMenuHandlers)"}) {
    const RegistryKey key = RegistryKey::Open(root, classes + parent);
    wchar_t name[256];
    for (DWORD i = 0; RegEnumKeyW(key.get(), i, name, std::size(name)) == ERROR_SUCCESS; ++i) {
      keys.insert(parent + L'\\' + name);
    }
  }
  return keys;
}

std::wstring ClassesText(const std::wstring& path, const wchar_t* name = nullptr) {
  return RegistryKey::Open(HKEY_CLASSES_ROOT, path).ReadString(name).value_or(L"(none)");
}

HRESULT CanUnloadNow() {
  const auto entry = GetProcAddress(GetModuleHandleW(L"ZerbinaShellExtension"), "DllCanUnloadNow");
  return reinterpret_cast<LPFNCANUNLOADNOW>(reinterpret_cast<void*>(entry))();
}

TEST_F(Server, RegistersAfreshAndLeavesNothingBehind) {
  RegistryKey::Create(HKEY_CLASSES_ROOT, kClassKey + L"\\Stale");
  ASSERT_EQ(RunRegsvr32(L"", Library()), 0u);
  EXPECT_FALSE(RegistryKey::Open(HKEY_CLASSES_ROOT, kClassKey + L"\\Stale"));
  EXPECT_TRUE(RegistryKey::Open(HKEY_CLASSES_ROOT, kClassKey + L"\\Programmable"));
  EXPECT_EQ(ClassesText(kClassKey + L"\\InprocServer32"), Library());
  EXPECT_EQ(ClassesText(kClassKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(ClassesText(L"AppID\\ZerbinaShellExtension.DLL", L"AppID"), settings::kZerbinaAppid);
  EXPECT_EQ(ClassesText(L"TypeLib\\" + ClassesText(kClassKey + L"\\TypeLib") + L"\\1.0"),
            L"ZerbinaShellExtension 1.0 Type Library");

  const auto registered = Snapshot(HKEY_CLASSES_ROOT);
  for (int time = 0; time < 2; ++time) EXPECT_EQ(RunRegsvr32(L"/u", Library()), 0u);
  const size_t two_app_ids_class_interface_library_and_handler = 6;
  EXPECT_EQ(registered.size() - Snapshot(HKEY_CLASSES_ROOT).size(),
            two_app_ids_class_interface_library_and_handler);
  EXPECT_TRUE(RegistryKey::Open(HKEY_CLASSES_ROOT, LR"(*\ShellEx\ContextMenuHandlers)"));
}

TEST_F(Server, InstallsForTheUserAndUndoesAFailedInstallation) {
  RunRegsvr32(L"/u", Library());
  const auto before = Snapshot(HKEY_CURRENT_USER, kUserClasses);

  ASSERT_EQ(RunRegsvr32(L"/n /i:USER", Library()), 0u);
  EXPECT_TRUE(RegistryKey::Open(HKEY_CURRENT_USER, kUserClasses + kClassKey));
  EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, kUserClasses + kClassKey));
  ASSERT_EQ(RunRegsvr32(L"/u /n /i:user", Library()), 0u);
  EXPECT_EQ(Snapshot(HKEY_CURRENT_USER, kUserClasses), before);

  // The handler's key comes last, and no lasting key can be created below a volatile one.
  RegDeleteTreeW(HKEY_CURRENT_USER, (kUserClasses + L"*").c_str());
  platform::UniqueKey obstacle;
  RegCreateKeyExW(HKEY_CURRENT_USER, (kUserClasses + L"*").c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                  KEY_READ, nullptr, obstacle.put(), nullptr);
  EXPECT_NE(RunRegsvr32(L"/n /i:user", Library()), 0u);
  EXPECT_EQ(Snapshot(HKEY_CURRENT_USER, kUserClasses), before);
}

TEST_F(Server, StaysLoadedWhileAnObjectOrALockLives) {
  auto handler = file_manager::CreateHandler();
  EXPECT_EQ(CanUnloadNow(), S_FALSE);
  handler.reset();
  EXPECT_EQ(CanUnloadNow(), S_OK);

  for (const BOOL lock : {TRUE, FALSE}) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        CoGetClassObject(CLSID_Zerbina, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.put())),
        S_OK);
    factory->LockServer(lock);
    factory.reset();
    EXPECT_EQ(CanUnloadNow(), lock ? S_FALSE : S_OK);
  }
}

TEST_F(Server, CanBeAggregated) {
  const auto outer = file_manager::CreateHandler().As<IUnknown>();
  const auto create = [&](auto& inner) {
    return CoCreateInstance(CLSID_Zerbina, outer.get(), CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(inner.put()));
  };
  ComPtr<IContextMenu> refused;
  EXPECT_EQ(create(refused), CLASS_E_NOAGGREGATION);

  ComPtr<IUnknown> inner;
  ASSERT_EQ(create(inner), S_OK);
  const auto menu = inner.As<IContextMenu>();
  EXPECT_NE(menu.get(), outer.As<IContextMenu>().get());
  EXPECT_EQ(menu.As<IUnknown>().get(), outer.get());
}

TEST_F(Server, DescribesItselfThroughItsTypeLibrary) {
  const auto dispatch = file_manager::CreateHandler().As<IDispatch>();
  ComPtr<ITypeInfo> info;
  EXPECT_EQ(dispatch->GetTypeInfo(1, 0, info.put()), DISP_E_BADINDEX);
  ASSERT_EQ(dispatch->GetTypeInfo(0, 0, info.put()), S_OK);
  platform::UniqueResource<BSTR, SysFreeString> help;
  ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, help.put(), nullptr, nullptr), S_OK);
  EXPECT_STREQ(help.get(), L"IZerbina Interface");

  wchar_t name[] = L"Convert";
  wchar_t* names = name;
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  DISPPARAMS none{};
  EXPECT_EQ(dispatch->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

}  // namespace
