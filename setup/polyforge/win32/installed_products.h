// What Windows Installer knows of installed products, and the edit that older editions need so
// that an upgrade removes them without the Restart Manager closing the user's applications.
#pragma once

#include <windows.h>

#include <msi.h>

#include <string>

namespace polyforge {

bool IsProductInstalled(const std::wstring& product_code);

// Empty when the product has no such property.
std::wstring GetProductInfo(const std::wstring& product_code, const wchar_t* property);

// Changes or adds a row of the Property table. The name must hold no single quote.
bool SetDatabaseProperty(const std::wstring& name, const wchar_t* value, MSIHANDLE database);

// Commits both properties or neither. With a product code, any other product's database stays
// untouched.
bool DisableRestartManager(const std::wstring& path, const std::wstring& only_product = {});

// Edits the system's cached database, whose result is returned, and the installation source's.
bool PatchInstalledPackages(const std::wstring& product_code);

// Edits every older edition that is installed. A failure is no reason to stop: always true.
bool ApplyOldEditionWorkaround();

}  // namespace polyforge
