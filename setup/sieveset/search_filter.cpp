/*
 * Registers a search filter for .pdf with two versions of Office Server, or removes it.
 * Registration passes over versions whose search is not enabled and writes below both the server's
 * key and the shared tools key. Removal acts on a version only if the server's filter key names
 * this product's class. The functions that open keys report no error themselves: the read or write
 * on the empty key fails instead, and that result is what callers see.
 */
#include "setup/sieveset/search_filter.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/registry_key.h"
#include "settings/product.h"

namespace sieveset {
namespace {

using platform::UniqueKey;

struct ServerVersion {
  std::string_view server_key;
  std::string_view shared_tools_key;
  bool has_file_type_key;
};

// The two spellings of "Web Server Extensions" are meant.
constexpr ServerVersion kVersions[] = {
    {R"(SOFTWARE\MICROSOFT\Office Server\12.0)",
     R"(SOFTWARE\MICROSOFT\Shared Tools\WebServer Extensions\12.0)", false},
    {R"(SOFTWARE\MICROSOFT\Office Server\14.0)",
     R"(SOFTWARE\MICROSOFT\Shared Tools\Web Server Extensions\14.0)", true},
};

// Names the 64-bit view, since a 32-bit process would otherwise be redirected to another branch.
// Delete passes the same flag to reach the same keys.
constexpr REGSAM kAccess = KEY_ALL_ACCESS | KEY_WOW64_64KEY;

std::string FilterKey(std::string_view product_key) {
  return std::string(product_key) + R"(\Search\Setup\ContentIndexCommon\Filters\Extension\.pdf)";
}

std::string FileTypeKey(std::string_view product_key) {
  return std::string(product_key) + R"(\Search\Setup\Filters\.pdf)";
}

UniqueKey Open(const std::string& path) {
  UniqueKey key;
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, kAccess, key.put());
  return key;
}

UniqueKey OpenOrCreate(const std::string& path) {
  UniqueKey key;
  // Missing keys along the path are created as well.
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess,
                  nullptr, key.put(), nullptr);
  return key;
}

void Delete(const std::string& path) {
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), KEY_WOW64_64KEY, 0);
}

// The length leaves the terminator out. The copy is followed by another character, so that no
// registry implementation finds one there and counts it in.
bool WriteText(const UniqueKey& key, const char* name, std::string_view text) {
  // For ".pdf" the buffer holds five characters and the size passed on is 4.
  const std::string data = std::string(text) + ' ';
  return RegSetValueExA(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                        static_cast<DWORD>(text.size())) == ERROR_SUCCESS;
}

bool WriteNumber(const UniqueKey& key, const char* name, DWORD number) {
  return RegSetValueExA(key.get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof(number)) == ERROR_SUCCESS;
}

bool IsSearchEnabled(const ServerVersion& version) {
  // Read access only: an account that may not write has to fail at the writes, where it shows.
  UniqueKey key;
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(version.server_key).c_str(), 0,
                KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put());
  DWORD enabled = 0;
  DWORD size = sizeof(enabled);
  // A missing value, or one longer than four bytes, makes the query fail and counts as not
  // enabled.
  return RegQueryValueExA(key.get(), "OfficeServerSearch", nullptr, nullptr,
                          reinterpret_cast<BYTE*>(&enabled), &size) == ERROR_SUCCESS &&
         enabled == 1;
}

bool WriteFilter(std::string_view product_key) {
  // A null name means the key's default value, the one that NamesOurFilter reads back.
  return WriteText(OpenOrCreate(FilterKey(product_key)), nullptr, settings::kSearchFilterClsid);
}

bool WriteFileType(std::string_view product_key) {
  const UniqueKey key = OpenOrCreate(FileTypeKey(product_key));
  bool written = WriteText(key, "Extension", ".pdf");
  // Unlike &&, this still writes the remaining values after a failure.
  written &= WriteNumber(key, "FileTypeBucket", 1);
  written &= WriteText(key, "MimeTypes", "application/pdf");
  return written;
}

bool NamesOurFilter(const std::string& path) {
  // The zeroed array is one byte longer than the size offered to the query, so the text ends in a
  // null even when the stored data has none, as with WriteText. A longer value fails the query and
  // counts as someone else's.
  char class_id[sizeof(settings::kSearchFilterClsid) + 1] = {};
  DWORD size = sizeof(class_id) - 1;
  return RegQueryValueExA(Open(path).get(), nullptr, nullptr, nullptr,
                          reinterpret_cast<BYTE*>(class_id), &size) == ERROR_SUCCESS &&
         _stricmp(class_id, settings::kSearchFilterClsid) == 0;
}

}  // namespace

bool RegisterSearchFilter() {
  bool written = true;
  for (const ServerVersion& version : kVersions) {
    // A skipped version is no failure: with no enabled server at all, the result is true.
    if (!IsSearchEnabled(version)) continue;
    written &= WriteFilter(version.server_key);
    if (version.has_file_type_key) written &= WriteFileType(version.server_key);
    written &= WriteFilter(version.shared_tools_key);
  }
  return written;
}

void RemoveSearchFilter() {
  for (const ServerVersion& version : kVersions) {
    // The filter key decides for the file type key too, so it has to be read before it is deleted.
    if (!NamesOurFilter(FilterKey(version.server_key))) continue;
    Delete(FilterKey(version.server_key));
    if (version.has_file_type_key) Delete(FileTypeKey(version.server_key));
  }
}

}  // namespace sieveset
