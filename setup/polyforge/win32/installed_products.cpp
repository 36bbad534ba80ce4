/*
 * Asks Windows Installer about products and edits the Property table of their databases to turn
 * the Restart Manager off. ApplyOldEditionWorkaround walks the old product codes, and for each
 * installed one PatchInstalledPackages looks up the cached database and the one in the source
 * folder. DisableRestartManager opens such a database as a transaction, sets two properties and
 * commits. The library is reached through Installer(), which may be null: functions that take a
 * database handle don't test it and rely on their caller having done so.
 */
#include "setup/polyforge/win32/installed_products.h"

#include "platform/paths.h"
#include "platform/registry_key.h"
#include "settings/product.h"
#include "setup/polyforge/installer_job.h"
#include "setup/polyforge/text.h"
#include "setup/polyforge/win32/installer_api.h"

namespace polyforge {
namespace {

void CloseMsiHandle(MSIHANDLE handle) { Installer()->MsiCloseHandle(handle); }

using UniqueMsiHandle = platform::UniqueResource<MSIHANDLE, CloseMsiHandle>;

// Record fields count from 1, in the order of the columns that the query selects.
constexpr UINT kNameField = 1;
constexpr UINT kValueField = 2;

// Calls `query(buffer, &size)` first for the length and then for the text.
template <class Query>
std::wstring QueryText(Query query) {
  DWORD length = 0;
  const UINT result = query(nullptr, &length);
  if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return {};
  // The reported length leaves the terminator out, but the size passed in must count it. A text of
  // 38 characters therefore gets a buffer and a size of 39.
  std::wstring text(++length, L'\0');
  if (query(text.data(), &length) != ERROR_SUCCESS) return {};
  // Going through c_str() ends the result at the first null. Returning the buffer itself would
  // keep the terminator as a character and spoil comparisons and joined paths.
  return text.c_str();
}

// An executed view of the one row, if any, that holds a property.
UniqueMsiHandle SelectProperty(MSIHANDLE database, const std::wstring& name) {
  const std::wstring query =
      L"Select * From `Property` Where `Property`.`Property`='" + name + L"'";
  UniqueMsiHandle view;
  if (Installer()->MsiDatabaseOpenViewW(database, query.c_str(), view.put()) != ERROR_SUCCESS ||
      Installer()->MsiViewExecute(view.get(), 0) != ERROR_SUCCESS) {
    return {};
  }
  return view;
}

std::wstring GetDatabaseProperty(const std::wstring& name, MSIHANDLE database) {
  const UniqueMsiHandle view = SelectProperty(database, name);
  UniqueMsiHandle row;
  if (!view || Installer()->MsiViewFetch(view.get(), row.put()) != ERROR_SUCCESS) return {};
  return QueryText([&](wchar_t* buffer, DWORD* size) {
    return Installer()->MsiRecordGetStringW(row.get(), kValueField, buffer, size);
  });
}

}  // namespace

bool IsProductInstalled(const std::wstring& product_code) {
  // The key is sought in the 32-bit view of the machine's registry, whatever the bitness of this
  // process.
  return static_cast<bool>(platform::RegistryKey::Open(
      HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\)" + product_code,
      KEY_READ | KEY_WOW64_32KEY));
}

std::wstring GetProductInfo(const std::wstring& product_code, const wchar_t* property) {
  if (!Installer()) return {};
  return QueryText([&](wchar_t* buffer, DWORD* size) {
    return Installer()->MsiGetProductInfoW(product_code.c_str(), property, buffer, size);
  });
}

bool SetDatabaseProperty(const std::wstring& name, const wchar_t* value, MSIHANDLE database) {
  const UniqueMsiHandle view = SelectProperty(database, name);
  if (!view) return false;

  UniqueMsiHandle row;
  MSIMODIFY change = MSIMODIFY_UPDATE;
  const UINT fetched = Installer()->MsiViewFetch(view.get(), row.put());
  // Without a row there is no record to change, so a new one is made and inserted. A fetched
  // record already holds its name and only gets the new value.
  if (fetched == ERROR_NO_MORE_ITEMS) {
    change = MSIMODIFY_INSERT;
    // The argument is the number of fields, which equals the number of the last one, 2.
    row.reset(Installer()->MsiCreateRecord(kValueField));
    if (Installer()->MsiRecordSetStringW(row.get(), kNameField, name.c_str()) != ERROR_SUCCESS)
      return false;
  } else if (fetched != ERROR_SUCCESS) {
    return false;
  }
  return Installer()->MsiRecordSetStringW(row.get(), kValueField, value) == ERROR_SUCCESS &&
         Installer()->MsiViewModify(view.get(), change, row.get()) == ERROR_SUCCESS;
}

bool DisableRestartManager(const std::wstring& path, const std::wstring& only_product) {
  UniqueMsiHandle database;
  if (!Installer() || Installer()->MsiOpenDatabaseW(path.c_str(), MSIDBOPEN_TRANSACT,
                                                    database.put()) != ERROR_SUCCESS) {
    return false;
  }
  // A database whose product code cannot be read yields an empty text, which differs from the
  // wanted code, so it is left alone too.
  if (!only_product.empty() &&
      !EqualsNoCase(GetDatabaseProperty(L"ProductCode", database.get()), only_product)) {
    return false;
  }
  // Nothing reaches the file before the commit. If either property fails, the commit is skipped
  // and closing the handle drops the other change.
  return SetDatabaseProperty(L"MSIRESTARTMANAGERCONTROL", L"Disable", database.get()) &&
         SetDatabaseProperty(L"MSIRMSHUTDOWN", L"2", database.get()) &&
         Installer()->MsiDatabaseCommit(database.get()) == ERROR_SUCCESS;
}

bool PatchInstalledPackages(const std::wstring& product_code) {
  const std::wstring cached = GetProductInfo(product_code, L"LocalPackage");
  const bool edited = !cached.empty() && DisableRestartManager(cached);

  // The source folder is often a download folder, where another Setup.msi may lie by now.
  const std::wstring source = GetProductInfo(product_code, L"InstallSource");
  if (!source.empty()) {
    DisableRestartManager(platform::JoinPath(source, kPackageFile), product_code);
  }
  return edited;
}

bool ApplyOldEditionWorkaround() {
  for (const wchar_t* product_code : settings::kOldProductCodes) {
    if (IsProductInstalled(product_code)) PatchInstalledPackages(product_code);
  }
  return true;
}

}  // namespace polyforge
