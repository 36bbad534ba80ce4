#include "platform/protected_files.h"

// clang-format off
#include <winternl.h>
#include <aclapi.h>
#include <ntsecapi.h>
#include <sddl.h>
// clang-format on

#include <cwctype>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/library_search.h"
#include "platform/paths.h"

namespace platform {
namespace {

constexpr NTSTATUS kStatusNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
constexpr NTSTATUS kStatusNoSuchFile = static_cast<NTSTATUS>(0xC000000F);
constexpr NTSTATUS kStatusNameNotFound = static_cast<NTSTATUS>(0xC0000034);
constexpr NTSTATUS kStatusPathNotFound = static_cast<NTSTATUS>(0xC000003A);
constexpr NTSTATUS kStatusNameCollision = static_cast<NTSTATUS>(0xC0000035);
constexpr NTSTATUS kStatusAccessDenied = static_cast<NTSTATUS>(0xC0000022);
constexpr NTSTATUS kStatusSharingViolation = static_cast<NTSTATUS>(0xC0000043);

// Rights that change a folder or what it holds, once generic rights are mapped to these.
constexpr ACCESS_MASK kChangingRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_EA |
                                        FILE_DELETE_CHILD | FILE_WRITE_ATTRIBUTES | DELETE |
                                        WRITE_DAC | WRITE_OWNER;
// Every handle here can be judged and waited on.
constexpr ACCESS_MASK kAlwaysAccess = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// Others may read and write what is held, but neither delete nor rename it.
constexpr ULONG kFolderSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Deep enough for any tree that a program makes; a deeper one is someone's trap.
constexpr int kDeepestTree = 256;
// Missing from the system's header.
constexpr auto kFileRenameInformation = static_cast<FILE_INFORMATION_CLASS>(10);
constexpr wchar_t kTrustedInstaller[] =
    L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

using NtCreateFileFunction = NTSTATUS(NTAPI*)(HANDLE*, ACCESS_MASK, OBJECT_ATTRIBUTES*,
                                              IO_STATUS_BLOCK*, LARGE_INTEGER*, ULONG, ULONG, ULONG,
                                              ULONG, void*, ULONG);
using NtQueryInformationFileFunction = NTSTATUS(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG,
                                                        FILE_INFORMATION_CLASS);
using NtSetInformationFileFunction = NTSTATUS(NTAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG,
                                                      FILE_INFORMATION_CLASS);
using NtQueryDirectoryFileFunction = NTSTATUS(NTAPI*)(HANDLE, HANDLE, void*, void*,
                                                      IO_STATUS_BLOCK*, void*, ULONG,
                                                      FILE_INFORMATION_CLASS, BOOLEAN,
                                                      UNICODE_STRING*, BOOLEAN);
using RtlNtStatusToDosErrorFunction = ULONG(NTAPI*)(NTSTATUS);

// The native file functions: only they open a name relative to a held folder. Looked up, since
// ntdll is not among the libraries that an elevated program may import.
struct Native {
  NtCreateFileFunction create_file;
  NtQueryInformationFileFunction query_information;
  NtSetInformationFileFunction set_information;
  NtQueryDirectoryFileFunction query_directory;
  RtlNtStatusToDosErrorFunction to_error;

  static const Native& Get() {
    static const Native native{
        FindSystemFunction<NtCreateFileFunction>(L"ntdll.dll", "NtCreateFile"),
        FindSystemFunction<NtQueryInformationFileFunction>(L"ntdll.dll", "NtQueryInformationFile"),
        FindSystemFunction<NtSetInformationFileFunction>(L"ntdll.dll", "NtSetInformationFile"),
        FindSystemFunction<NtQueryDirectoryFileFunction>(L"ntdll.dll", "NtQueryDirectoryFile"),
        FindSystemFunction<RtlNtStatusToDosErrorFunction>(L"ntdll.dll", "RtlNtStatusToDosError")};
    return native;
  }
};

NTSTATUS Fail(NTSTATUS status) {
  SetLastError(Native::Get().to_error(status));
  return status;
}

// One name of a folder: a path, a stream or "." would reach something else.
bool IsSingleName(std::wstring_view name) {
  return !name.empty() && name != L"." && name != L".." && name.size() < 32767 &&
         name.find_first_of(std::wstring_view(L"\\/:\0", 4)) == name.npos;
}

// The native form of a full path.
std::wstring NativePath(const std::wstring& path) {
  const std::wstring full = GetAbsolutePath(path);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
    return L"\\??\\" + full.substr(4);
  if (full.starts_with(L"\\\\")) return L"\\??\\UNC\\" + full.substr(2);
  return L"\\??\\" + full;
}

struct Opened {
  UniqueHandle handle;
  NTSTATUS status = 0;
};

Opened Open(HANDLE parent, std::wstring_view name, ACCESS_MASK access, ULONG share,
            ULONG disposition, ULONG options, void* descriptor = nullptr) {
  const Native& native = Native::Get();
  if (!native.create_file || !native.query_information || !native.set_information ||
      !native.query_directory || !native.to_error) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return {{}, kStatusAccessDenied};
  }
  UNICODE_STRING text{static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                      static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                      const_cast<wchar_t*>(name.data())};
  OBJECT_ATTRIBUTES attributes{};
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, parent, descriptor);
  IO_STATUS_BLOCK io{};
  Opened opened;
  opened.status = native.create_file(opened.handle.put(), access | kAlwaysAccess, &attributes, &io,
                                     nullptr, FILE_ATTRIBUTE_NORMAL, share, disposition,
                                     options | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (!NT_SUCCESS(opened.status)) {
    static_cast<void>(opened.handle.release());
    Fail(opened.status);
  }
  return opened;
}

template <class Information>
std::optional<Information> Query(HANDLE object, FILE_INFORMATION_CLASS kind) {
  Information information{};
  IO_STATUS_BLOCK io{};
  const NTSTATUS status =
      Native::Get().query_information(object, &io, &information, sizeof(information), kind);
  if (!NT_SUCCESS(status)) {
    Fail(status);
    return std::nullopt;
  }
  return information;
}

// The path of what a handle holds, as the system names it, without its volume.
std::optional<std::wstring> HeldName(HANDLE object) {
  std::vector<BYTE> buffer(sizeof(FILE_NAME_INFO) + 65536);
  IO_STATUS_BLOCK io{};
  const NTSTATUS status = Native::Get().query_information(
      object, &io, buffer.data(), static_cast<ULONG>(buffer.size()), FileNameInformation);
  if (!NT_SUCCESS(status)) {
    Fail(status);
    return std::nullopt;
  }
  const auto* name = reinterpret_cast<const FILE_NAME_INFO*>(buffer.data());
  return std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
}

bool SameText(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Calls `visit` with each entry of a held folder, as the record of the kind `Entry` that `kind`
// names, or with those whose long or short name matches `pattern` when it is not empty. False
// unless the folder could be listed whole. A folder's handle keeps the pattern of its first
// listing for every later one.
template <class Entry, class Visit>
bool VisitEntries(HANDLE folder, FILE_INFORMATION_CLASS kind, std::wstring_view pattern,
                  Visit visit) {
  std::vector<ULONGLONG> buffer(65536 / sizeof(ULONGLONG));
  const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
  const auto* bytes = reinterpret_cast<const BYTE*>(buffer.data());
  UNICODE_STRING text{static_cast<USHORT>(pattern.size() * sizeof(wchar_t)),
                      static_cast<USHORT>(pattern.size() * sizeof(wchar_t)),
                      const_cast<wchar_t*>(pattern.data())};
  for (BOOLEAN restart = TRUE;; restart = FALSE) {
    IO_STATUS_BLOCK io{};
    const NTSTATUS status =
        Native::Get().query_directory(folder, nullptr, nullptr, nullptr, &io, buffer.data(), size,
                                      kind, FALSE, pattern.empty() ? nullptr : &text, restart);
    if (status == kStatusNoMoreFiles || status == kStatusNoSuchFile) return true;
    if (!NT_SUCCESS(status)) {
      Fail(status);
      return false;
    }
    for (size_t offset = 0;;) {
      const auto* entry = reinterpret_cast<const Entry*>(bytes + offset);
      visit(*entry);
      if (entry->NextEntryOffset == 0) break;
      offset += entry->NextEntryOffset;
    }
  }
}

// The file system's number for what a handle holds, unique on its volume.
std::optional<LONGLONG> Identity(HANDLE object) {
  const auto internal = Query<FILE_INTERNAL_INFORMATION>(object, FileInternalInformation);
  return internal ? std::optional(internal->IndexNumber.QuadPart) : std::nullopt;
}

// Whether `name` is the short (8.3) name of the object held, which lies in the held folder `parent`
// under the long name that ends `held_name`, the object's place as its handle reports it.
//
// A handle reports the object's own place. So a system that follows a link although asked not to
// gives a handle that reports what the link leads to: elsewhere, or here under another name. A
// system may report a name as it was opened, which a short name then passes as it stands, or the
// long name, as Wine does. A name given is therefore taken for a place that it does not spell only
// when the folder's own listing shows, at that very folder, an entry that has the name as its
// short name, the reported name as its long name, and the identity of the object held; and no
// entry has it as its long name, since that entry is the one that the name opens. A link has a
// long name of its own, never that of what it leads to: whether asked for by its long name, by its
// short name, or by a name that is also the short name of what it leads to, it is refused as
// before.
bool IsShortNameOf(HANDLE parent, std::wstring_view parent_name, std::wstring_view name,
                   HANDLE object, std::wstring_view held_name) {
  const size_t last = held_name.rfind(L'\\');
  if (last == held_name.npos ||
      !SameText(held_name.substr(0, last + 1), WithTrailingBackslash(parent_name)) ||
      name.find_first_of(L"*?<>\"") != name.npos) {
    return false;
  }
  const std::wstring_view long_name = held_name.substr(last + 1);
  const std::optional<LONGLONG> identity = Identity(object);
  // A handle of its own to the same folder, not reached by any name.
  const Opened listing = Open(parent, L"", FILE_LIST_DIRECTORY, kFolderSharing | FILE_SHARE_DELETE,
                              FILE_OPEN, FILE_DIRECTORY_FILE);
  if (!identity || !listing.handle) return false;
  bool is_long_name = false;
  bool is_short_name = false;
  const bool listed = VisitEntries<FILE_ID_BOTH_DIR_INFO>(
      listing.handle.get(), FileIdBothDirectoryInformation, name,
      [&](const FILE_ID_BOTH_DIR_INFO& entry) {
        const std::wstring_view entry_long(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
        const std::wstring_view entry_short(
            entry.ShortName, static_cast<unsigned char>(entry.ShortNameLength) / sizeof(wchar_t));
        is_long_name = is_long_name || SameText(entry_long, name);
        is_short_name =
            is_short_name || (SameText(entry_short, name) && SameText(entry_long, long_name) &&
                              entry.FileId.QuadPart == *identity);
      });
  return listed && is_short_name && !is_long_name;
}

// What an object opened by name is, judged from its handle. A link is a reparse point that stands
// for another name (a junction, a mount point, a symbolic link); other reparse points, such as a
// cloud file's placeholder, are the folder or file itself.
enum class Kind { kMissing, kFolder, kFile, kLink, kFailed };

struct Child {
  UniqueHandle handle;
  Kind kind = Kind::kFailed;
  // A reparse point of any kind.
  bool reparse = false;
  ULONG links = 0;
  NTSTATUS status = 0;
};

// The child `name` of a held folder, or the link at its name itself. A system that follows a link
// although asked not to shows itself by a handle to something that lies elsewhere; that is never
// taken for the child.
Child OpenChild(HANDLE parent, std::wstring_view name, ACCESS_MASK access, ULONG share,
                ULONG options = 0) {
  Child child;
  if (!IsSingleName(name)) {
    SetLastError(ERROR_INVALID_NAME);
    return child;
  }
  Opened opened = Open(parent, name, access, share, FILE_OPEN, options | FILE_OPEN_REPARSE_POINT);
  child.status = opened.status;
  if (opened.status == kStatusNameNotFound || opened.status == kStatusNoSuchFile ||
      opened.status == kStatusPathNotFound) {
    child.kind = Kind::kMissing;
  }
  if (!opened.handle) return child;

  const auto tag = Query<FILE_ATTRIBUTE_TAG_INFO>(opened.handle.get(), FileAttributeTagInformation);
  const auto standard = Query<FILE_STANDARD_INFO>(opened.handle.get(), FileStandardInformation);
  const std::optional<std::wstring> parent_name = HeldName(parent);
  const std::optional<std::wstring> held_name = HeldName(opened.handle.get());
  if (!tag || !standard || !parent_name || !held_name) return child;
  child.links = standard->NumberOfLinks;
  child.handle = std::move(opened.handle);
  child.reparse = (tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (child.reparse && IsReparseTagNameSurrogate(tag->ReparseTag)) {
    child.kind = Kind::kLink;
    return child;
  }
  const std::wstring expected = WithTrailingBackslash(*parent_name) + std::wstring(name);
  if (!SameText(*held_name, expected) &&
      !IsShortNameOf(parent, *parent_name, name, child.handle.get(), *held_name)) {
    SetLastError(ERROR_CANT_ACCESS_FILE);
    child.handle.reset();
    return child;
  }
  child.kind = (tag->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::kFolder : Kind::kFile;
  return child;
}

// The object that `held` holds, opened again by its name with `access` once `held` is closed;
// nothing when the name stands for another object by then.
Child Reopen(HANDLE parent, std::wstring_view name, Child held, ACCESS_MASK access) {
  const std::optional<LONGLONG> first = Identity(held.handle.get());
  held.handle.reset();
  Child again = OpenChild(parent, name, access, kFolderSharing);
  const std::optional<LONGLONG> second = again.handle ? Identity(again.handle.get()) : std::nullopt;
  if (!first || !second || *first != *second || again.kind != held.kind) {
    again.handle.reset();
    again.kind = Kind::kFailed;
  }
  return again;
}

// The length of the root of a full path: a drive ("C:\") or a server's share ("\\server\share\"),
// either also after "\\?\". Zero for anything else.
size_t RootLength(std::wstring_view path) {
  size_t server = 0;
  size_t drive = 0;
  if (path.starts_with(L"\\\\?\\UNC\\")) {
    server = 8;
  } else if (path.starts_with(L"\\\\?\\")) {
    drive = 4;
  } else if (path.starts_with(L"\\\\")) {
    server = 2;
  }
  if (server == 0) {
    const bool is_drive = path.size() >= drive + 3 && iswalpha(path[drive]) &&
                          path[drive + 1] == L':' && path[drive + 2] == L'\\';
    return is_drive ? drive + 3 : 0;
  }
  const size_t share = path.find(L'\\', server);
  if (share == path.npos || share == server) return 0;
  const size_t end = path.find(L'\\', share + 1);
  return end == path.npos || end == share + 1 ? 0 : end + 1;
}

// A held parent and one name in it, for the functions that may be given a path instead.
struct Place {
  UniqueHandle own_parent;
  HANDLE parent = nullptr;
  std::wstring name;
};

// With a parent, the name as it is; without, the folder that holds the path's last name, opened as
// the system resolves it.
std::optional<Place> Locate(HANDLE parent, const std::wstring& name) {
  Place place;
  if (parent) {
    place.parent = parent;
    place.name = name;
    return place;
  }
  std::wstring full = GetAbsolutePath(name);
  while (full.ends_with(L'\\')) full.pop_back();
  const size_t last = full.rfind(L'\\');
  if (full.empty() || last == full.npos) {
    SetLastError(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  place.name = full.substr(last + 1);
  Opened folder = Open(nullptr, NativePath(full.substr(0, last + 1)), FILE_TRAVERSE, kFolderSharing,
                       FILE_OPEN, FILE_DIRECTORY_FILE);
  if (!folder.handle) return std::nullopt;
  place.own_parent = std::move(folder.handle);
  place.parent = place.own_parent.get();
  return place;
}

using UniqueDescriptor = UniqueLocalMemory<void>;

// Null rights give a null descriptor, which inherits; rights that cannot be read fail.
std::optional<UniqueDescriptor> Descriptor(const wchar_t* rights) {
  UniqueDescriptor descriptor;
  if (!rights) return descriptor;
  PSECURITY_DESCRIPTOR made = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &made,
                                                            nullptr)) {
    return std::nullopt;
  }
  descriptor.reset(made);
  return descriptor;
}

UniqueHandle CreateNew(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                       ACCESS_MASK access, ULONG share, ULONG options) {
  const std::optional<Place> place = Locate(parent, name);
  const std::optional<UniqueDescriptor> descriptor = Descriptor(rights);
  if (!place || !descriptor) return {};
  if (!IsSingleName(place->name)) {
    SetLastError(ERROR_INVALID_NAME);
    return {};
  }
  // A link at the name is a name that exists, whichever comes first in the file system: its check
  // for an existing name or its following of the link to a name that does not exist yet.
  Opened made = Open(place->parent, place->name, access, share, FILE_CREATE,
                     options | FILE_OPEN_REPARSE_POINT, descriptor->get());
  if (made.status == kStatusNameCollision) SetLastError(ERROR_ALREADY_EXISTS);
  return std::move(made.handle);
}

struct Security {
  UniqueLocalMemory<void> descriptor;
  PSID owner = nullptr;
};

std::optional<Security> ReadSecurity(HANDLE object, SECURITY_INFORMATION parts) {
  Security security;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ACL* rights = nullptr;
  const DWORD error = GetSecurityInfo(object, SE_FILE_OBJECT, parts, &security.owner, nullptr,
                                      &rights, nullptr, &descriptor);
  security.descriptor.reset(descriptor);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return std::nullopt;
  }
  return security;
}

// The owner of the system's folder, read once from a handle to it; null when it cannot be read.
PSID SystemFolderOwner() {
  static const std::optional<Security> security = []() -> std::optional<Security> {
    // The folder as the system names it, so opened as it resolves it.
    const Opened folder = Open(nullptr, NativePath(GetSystemFolder()), READ_CONTROL, kFolderSharing,
                               FILE_OPEN, FILE_DIRECTORY_FILE);
    if (!folder.handle) return std::nullopt;
    return ReadSecurity(folder.handle.get(), OWNER_SECURITY_INFORMATION);
  }();
  return security ? security->owner : nullptr;
}

bool IsTrustedSid(PSID sid) {
  PSID trusted_installer = nullptr;
  const bool is_trusted_installer = ConvertStringSidToSidW(kTrustedInstaller, &trusted_installer) &&
                                    EqualSid(sid, trusted_installer);
  LocalFree(trusted_installer);
  const PSID system_folder_owner = SystemFolderOwner();
  return is_trusted_installer || IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
         IsWellKnownSid(sid, WinLocalSystemSid) ||
         (system_folder_owner && EqualSid(sid, system_folder_owner));
}

// Whether an entry of an access list grants anyone not trusted a right that changes the folder,
// beyond `others_may`.
bool GrantsChangeToOthers(const ACE_HEADER* header, ACCESS_MASK others_may) {
  switch (header->AceType) {
    case ACCESS_DENIED_ACE_TYPE:
    case ACCESS_DENIED_CALLBACK_ACE_TYPE:
      return false;
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
      const auto* allowed = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
      const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
      GENERIC_MAPPING file_rights{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                                  FILE_ALL_ACCESS};
      ACCESS_MASK granted = allowed->Mask;
      MapGenericMask(&granted, &file_rights);
      // CREATOR OWNER stands for whoever makes something inside, which only those trusted may;
      // OWNER RIGHTS for the owner, which is one of them.
      if (!(granted & kChangingRights & ~others_may) || IsTrustedSid(sid) ||
          IsWellKnownSid(sid, WinCreatorOwnerSid) ||
          IsWellKnownSid(sid, WinCreatorOwnerRightsSid)) {
        return false;
      }
      return true;
    }
    default:
      // Entries for object classes, which files never carry, are not understood here.
      return true;
  }
}

NTSTATUS SetInformation(HANDLE object, void* information, ULONG size, FILE_INFORMATION_CLASS kind) {
  IO_STATUS_BLOCK io{};
  const NTSTATUS status = Native::Get().set_information(object, &io, information, size, kind);
  return NT_SUCCESS(status) ? status : Fail(status);
}

bool MarkForDeletion(HANDLE object) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return NT_SUCCESS(
      SetInformation(object, &disposition, sizeof(disposition), FileDispositionInformation));
}

// The names in a held folder, "." and ".." left out; nothing unless it could be listed whole.
std::optional<std::vector<std::wstring>> ListNames(HANDLE folder) {
  struct NamesEntry {
    ULONG NextEntryOffset;
    ULONG FileIndex;
    ULONG FileNameLength;
    wchar_t FileName[1];
  };
  std::vector<std::wstring> names;
  const bool listed =
      VisitEntries<NamesEntry>(folder, FileNamesInformation, {}, [&](const NamesEntry& entry) {
        const std::wstring_view name(entry.FileName, entry.FileNameLength / sizeof(wchar_t));
        if (name != L"." && name != L"..") names.emplace_back(name);
      });
  return listed ? std::optional(std::move(names)) : std::nullopt;
}

bool DeleteChild(HANDLE parent, std::wstring_view name, int depth);

bool DeleteContents(HANDLE folder, int depth) {
  if (depth > kDeepestTree) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return false;
  }
  const std::optional<std::vector<std::wstring>> names = ListNames(folder);
  if (!names) return false;
  bool emptied = true;
  for (const std::wstring& name : *names) emptied = DeleteChild(folder, name, depth) && emptied;
  return emptied;
}

bool DeleteChild(HANDLE parent, std::wstring_view name, int depth) {
  // Listing and traversing, which a file takes as reading and running, so that a folder can be
  // emptied through the same handle.
  const Child child =
      OpenChild(parent, name, DELETE | FILE_LIST_DIRECTORY | FILE_TRAVERSE, kFolderSharing);
  switch (child.kind) {
    case Kind::kMissing:
      return true;
    case Kind::kFailed:
      return false;
    case Kind::kLink:
    case Kind::kFile:
      return MarkForDeletion(child.handle.get());
    case Kind::kFolder:
      return DeleteContents(child.handle.get(), depth + 1) && MarkForDeletion(child.handle.get());
  }
  return false;
}

// The folder at a full path, reached from its root (a drive, or a server's share) one folder at a
// time: `step` opens each folder below the root in the one above it, with `access` for the last
// and `above_access` for the others. With `above`, the folders above the last stay held there.
template <class Step>
UniqueHandle WalkFromRoot(const std::wstring& path, DWORD access, DWORD above_access,
                          std::vector<UniqueHandle>* above, const Step& step) {
  const std::wstring full = WithTrailingBackslash(GetAbsolutePath(path));
  const size_t root_length = RootLength(full);
  if (root_length == 0) {
    SetLastError(ERROR_BAD_PATHNAME);
    return {};
  }
  const auto access_at = [&](size_t end) { return end + 1 >= full.size() ? access : above_access; };
  Opened root = Open(nullptr, NativePath(full.substr(0, root_length)), access_at(root_length - 1),
                     kFolderSharing, FILE_OPEN, FILE_DIRECTORY_FILE);
  UniqueHandle folder = std::move(root.handle);
  for (size_t start = root_length, end; folder && start < full.size(); start = end + 1) {
    end = full.find(L'\\', start);
    if (end == start) continue;
    UniqueHandle inner = step(folder.get(), full.substr(start, end - start), access_at(end));
    if (above && inner) above->push_back(std::move(folder));
    folder = std::move(inner);
  }
  return folder;
}

}  // namespace

bool IsOwnedByAdministrators(HANDLE object) {
  const std::optional<Security> security = ReadSecurity(object, OWNER_SECURITY_INFORMATION);
  return security && security->owner && IsTrustedSid(security->owner);
}

bool IsChangedOnlyByAdministrators(HANDLE folder, ACCESS_MASK others_may) {
  const std::optional<Security> security =
      ReadSecurity(folder, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION);
  return security && RightsLetOnlyAdministratorsChange(security->descriptor.get(), others_may);
}

bool RightsLetOnlyAdministratorsChange(PSECURITY_DESCRIPTOR descriptor, ACCESS_MASK others_may) {
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  BOOL present = FALSE;
  ACL* rights = nullptr;
  // No access list at all lets everyone do anything.
  if (!descriptor || !GetSecurityDescriptorOwner(descriptor, &owner, &defaulted) || !owner ||
      !IsTrustedSid(owner) ||
      !GetSecurityDescriptorDacl(descriptor, &present, &rights, &defaulted) || !present ||
      !rights) {
    return false;
  }
  for (DWORD index = 0; index < rights->AceCount; ++index) {
    void* entry = nullptr;
    if (!GetAce(rights, index, &entry) ||
        GrantsChangeToOthers(static_cast<const ACE_HEADER*>(entry), others_may)) {
      return false;
    }
  }
  return true;
}

bool IsKeptByAdministrators(const std::wstring& folder) {
  return static_cast<bool>(OpenKeptFolders(folder));
}

bool IsLink(HANDLE object) {
  const auto tag = Query<FILE_ATTRIBUTE_TAG_INFO>(object, FileAttributeTagInformation);
  return !tag || ((tag->FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                  IsReparseTagNameSurrogate(tag->ReparseTag));
}

UniqueHandle CreateNewFolder(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                             DWORD access) {
  return CreateNew(parent, name, rights, access | kFolderAccess, kFolderSharing,
                   FILE_DIRECTORY_FILE);
}

UniqueHandle CreateNewFile(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                           DWORD access, DWORD share) {
  return CreateNew(parent, name, rights, access, share & ~FILE_SHARE_DELETE,
                   FILE_NON_DIRECTORY_FILE);
}

UniqueHandle OpenFolder(HANDLE parent, const std::wstring& name, DWORD access) {
  if (!parent) {
    // A drive or a share has no folder above it to be opened in.
    const std::wstring full = WithTrailingBackslash(GetAbsolutePath(name));
    if (RootLength(full) == full.size()) {
      return std::move(
          Open(nullptr, NativePath(full), access, kFolderSharing, FILE_OPEN, FILE_DIRECTORY_FILE)
              .handle);
    }
  }
  const std::optional<Place> place = Locate(parent, name);
  if (!place) return {};
  Child child = OpenChild(place->parent, place->name, access, kFolderSharing, FILE_DIRECTORY_FILE);
  if (child.kind == Kind::kFolder) return std::move(child.handle);
  if (child.kind == Kind::kLink) SetLastError(ERROR_CANT_ACCESS_FILE);
  return {};
}

UniqueHandle OpenOrCreateFolder(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                                DWORD access) {
  // Twice, for a folder that someone else makes in between.
  for (int round = 0; round < 2; ++round) {
    Child child = OpenChild(parent, name, access, kFolderSharing, FILE_DIRECTORY_FILE);
    if (child.kind == Kind::kFolder) return std::move(child.handle);
    if (child.kind != Kind::kMissing) return {};
    UniqueHandle made = CreateNewFolder(parent, name, rights, access);
    if (made || GetLastError() != ERROR_ALREADY_EXISTS) return made;
  }
  return {};
}

UniqueHandle OpenOrCreateFolders(const std::wstring& path, const wchar_t* rights, DWORD access,
                                 std::vector<UniqueHandle>* above) {
  // The folders above are held only to be passed through, which is enough to keep them in place.
  return WalkFromRoot(path, access, FILE_TRAVERSE, above,
                      [&](HANDLE parent, const std::wstring& name, DWORD folder_access) {
                        return OpenOrCreateFolder(parent, name, rights, folder_access);
                      });
}

UniqueHandle OpenKeptFolders(const std::wstring& path, ACCESS_MASK others_may, DWORD access,
                             std::vector<UniqueHandle>* above) {
  return WalkFromRoot(path, access | READ_CONTROL, FILE_TRAVERSE | READ_CONTROL, above,
                      [&](HANDLE parent, const std::wstring& name, DWORD folder_access) {
                        UniqueHandle folder = OpenFolder(parent, name, folder_access);
                        if (folder && !IsChangedOnlyByAdministrators(folder.get(), others_may)) {
                          SetLastError(ERROR_ACCESS_DENIED);
                          folder.reset();
                        }
                        return folder;
                      });
}

UniqueHandle OpenAdministratorsFolder(const std::wstring& path, const wchar_t* rights,
                                      ACCESS_MASK others_may) {
  const std::optional<Place> place = Locate(nullptr, path);
  if (!place) return {};
  // Each round either takes what is there, makes the folder, or moves one object aside; a few
  // rounds allow for someone who keeps putting things in the way.
  for (int round = 0; round < 4; ++round) {
    Child child = OpenChild(place->parent, place->name, kFolderAccess, kFolderSharing);
    if (child.status == kStatusAccessDenied) {
      // Rights that keep Administrators out make it someone else's.
      child = OpenChild(place->parent, place->name, 0, kFolderSharing);
    }
    switch (child.kind) {
      case Kind::kMissing: {
        UniqueHandle made = CreateNewFolder(place->parent, place->name, rights);
        if (made || GetLastError() != ERROR_ALREADY_EXISTS) return made;
        continue;
      }
      case Kind::kFolder:
        if (IsChangedOnlyByAdministrators(child.handle.get(), others_may)) {
          return std::move(child.handle);
        }
        [[fallthrough]];
      case Kind::kFile:
      case Kind::kLink: {
        // Moving it needs the right to delete, which the right to delete in the folder above gives
        // whatever its own rights say, and which is asked for only now, so that a folder that is
        // taken as it is leaves others free to hold it.
        const Child same = Reopen(place->parent, place->name, std::move(child), DELETE);
        if (!same.handle || !MoveAside(place->parent, same.handle.get())) return {};
        continue;
      }
      case Kind::kFailed:
        return {};
    }
  }
  SetLastError(ERROR_ALREADY_EXISTS);
  return {};
}

UniqueHandle OpenPlainFile(HANDLE folder, const std::wstring& name, DWORD access, DWORD share) {
  Child child =
      OpenChild(folder, name, access, share & ~FILE_SHARE_DELETE, FILE_NON_DIRECTORY_FILE);
  if (child.kind == Kind::kFile && !child.reparse && child.links == 1) {
    return std::move(child.handle);
  }
  if (child.kind == Kind::kFile || child.kind == Kind::kLink) SetLastError(ERROR_CANT_ACCESS_FILE);
  return {};
}

bool RenameIn(HANDLE parent, HANDLE object, const std::wstring& name, bool replace) {
  if (!IsSingleName(name)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const size_t size = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
  std::vector<BYTE> buffer(size);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = replace;
  rename->RootDirectory = parent;
  rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  name.copy(rename->FileName, name.size());
  return NT_SUCCESS(
      SetInformation(object, rename, static_cast<ULONG>(size), kFileRenameInformation));
}

bool MoveAside(HANDLE parent, HANDLE object) {
  const std::optional<std::wstring> held = HeldName(object);
  if (!held) return false;
  const std::wstring own_name = held->substr(held->rfind(L'\\') + 1);
  for (int attempt = 0; attempt < 4; ++attempt) {
    unsigned long long number = 0;
    if (!RtlGenRandom(&number, sizeof(number))) return false;
    wchar_t suffix[18];
    swprintf(suffix, std::size(suffix), L".%016llx", number);
    if (RenameIn(parent, object, own_name + suffix, false)) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool MoveAsideIn(HANDLE parent, const std::wstring& name) {
  const Child child = OpenChild(parent, name, DELETE, kFolderSharing);
  return child.kind != Kind::kMissing && child.handle && MoveAside(parent, child.handle.get());
}

bool DeleteFileIn(HANDLE folder, const std::wstring& name) {
  const Child child = OpenChild(folder, name, DELETE, kFolderSharing, FILE_NON_DIRECTORY_FILE);
  if (child.kind == Kind::kMissing) return true;
  if (child.kind == Kind::kLink) SetLastError(ERROR_CANT_ACCESS_FILE);
  return child.kind == Kind::kFile && MarkForDeletion(child.handle.get());
}

bool DeleteTree(HANDLE folder) { return DeleteContents(folder, 0) && MarkForDeletion(folder); }

bool DeleteTreeIn(HANDLE parent, const std::wstring& name) { return DeleteChild(parent, name, 0); }

bool LiesUnder(const std::wstring& path, const std::wstring& folder) {
  const std::wstring inner = GetLongForm(path);
  std::wstring outer = GetLongForm(folder);
  while (outer.ends_with(L'\\')) outer.pop_back();
  return !outer.empty() && inner.size() > outer.size() + 1 && inner[outer.size()] == L'\\' &&
         SameText(std::wstring_view(inner).substr(0, outer.size()), outer);
}

}  // namespace platform
