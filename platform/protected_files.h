// Files and folders for what runs as administrator. A standard user may have made anything that a
// path names, may hold a handle to it, and may swap a name for a link at any moment, so everything
// here works on handles: each object is opened relative to a folder that is held open, without
// following a reparse point, and judged on the handle that is then used. A folder is made with its
// rights given to the call that creates it, and a name that exists already is refused, never
// corrected: rights set on an existing object do not reach a handle that someone opened before.
//
// The functions that take a name take one name of the held folder, without backslashes, its long
// name or its short (8.3) one; those that take a path take a full path, whose last name is handled
// that way. None follows a link at the last name; what lies above it is the system's to resolve,
// so the caller chooses a root that only administrators can change. A link is a reparse point that
// stands for another name (a junction, a mount point, a symbolic link); a folder with another kind
// of reparse point, such as a cloud file's placeholder, is the folder itself. An object whose
// handle shows it lying elsewhere than at the name (a link that the system followed although asked
// not to) is refused, and nothing is done through it. The handles are synchronous, can always read
// attributes, and never let others delete or rename what they hold.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/unique_handle.h"

namespace platform {

// Rights for what is staged for elevated use: SYSTEM and Administrators may do anything, nothing
// is inherited from the folder above, and what is made inside inherits the same. Owned by
// Administrators, since an owner can always change the rights.
inline constexpr wchar_t kAdministratorsOnlyRights[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
// The same, and everyone else may read and run.
inline constexpr wchar_t kOthersReadRights[] =
    L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;WD)";

// What a handle to a folder that is worked in needs: listing it, making and deleting what it holds,
// and reading its owner and rights.
inline constexpr DWORD kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_ADD_FILE |
                                       FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | READ_CONTROL;
// And deleting or renaming the folder itself, for DeleteTree and MoveAside. No process may have it
// as its current folder then, nor otherwise hold it without letting others delete it.
inline constexpr DWORD kDeletableFolderAccess = kFolderAccess | DELETE;

// Who is trusted as the owner of what elevated code uses, and with rights to change it:
// Administrators, SYSTEM, TrustedInstaller, and whoever owns the system's folder (read from a
// handle to it). That owner can already change the libraries that every elevated program loads,
// so trusting it grants nothing new. On Windows it is TrustedInstaller, or Administrators on old
// systems, and so adds nobody; on a system that keeps no owners, such as Wine, which reads every
// owner back as its user, it is that user, whose folders are then judged by their access lists.
//
// The owner, read from the handle (which needs READ_CONTROL), is one of those trusted.
bool IsOwnedByAdministrators(HANDLE object);

// Rights that others may hold on a folder that is shared with other programs, such as a cache of
// installer packages: adding files and folders, and writing the folder's own attributes and
// extended attributes, as the common application-data folder gives users on every folder made in
// it. They let others put things in, but not change, delete or rename what is there, nor change
// the folder's rights or owner, so what elevated code makes inside, with rights of its own from
// its creation and held while it is used, stays its own. Adding a file and writing attributes
// each also let others make the folder itself a link, which the system allows only while it is
// empty: so once the caller has made something inside, it checks with IsLink that the folder has
// not become one.
inline constexpr ACCESS_MASK kOthersMayAdd =
    FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES;

// Owned by one of those trusted, and its access list lets no one else change the folder or what
// it holds: no right to add, delete or rename what it holds, to write its attributes, to delete it,
// or to change its rights or owner, for anyone but those trusted (and CREATOR OWNER, which stands
// for those who make something inside, and so for them alone), except the rights in `others_may`
// (nothing, or kOthersMayAdd). Generic rights count as the file rights that they stand for. A
// folder still lies in its parent, which could let others rename it; the handles here keep it in
// place while they are open.
bool IsChangedOnlyByAdministrators(HANDLE folder, ACCESS_MASK others_may = 0);
// The same, judged on a descriptor already read, with its owner and access list.
bool RightsLetOnlyAdministratorsChange(PSECURITY_DESCRIPTOR descriptor, ACCESS_MASK others_may = 0);

// True when every folder from `folder` up to its volume's root, the root left out, is one that
// only administrators and the system can change. Anyone who could change one of them could rename
// it away, with all that it holds, and put a folder of their own in its place.
bool IsKeptByAdministrators(const std::wstring& folder);

// What the handle holds is a link (a reparse point that stands for another name), or cannot be
// told.
bool IsLink(HANDLE object);

// Makes the folder `name` of `parent` (or, with a null parent, the folder at the full path `name`),
// which must not exist: anything with the name, a link or a dangling link included, makes it fail.
// The folder gets `rights` (SDDL; null inherits from the parent) from the call that creates it (an
// owner in them must be one that the caller may give, such as Administrators for one), and
// the handle is the one that call opened, with `access` (and kFolderAccess), so nothing can
// take its place in between. Null on failure; GetLastError then says why (ERROR_ALREADY_EXISTS for
// a name that exists).
UniqueHandle CreateNewFolder(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                             DWORD access = kFolderAccess);

// The same for a file, opened for `access`, which others may only `share` while it is open.
UniqueHandle CreateNewFile(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                           DWORD access = GENERIC_WRITE, DWORD share = FILE_SHARE_READ);

// Opens an existing folder, never what a link at its name points to. Null for a link, a file or a
// failure. A drive or a share at a path is opened as the system finds it.
UniqueHandle OpenFolder(HANDLE parent, const std::wstring& name, DWORD access = kFolderAccess);

// The folder `name` of `parent`: the one that exists, or else a new one with `rights`. Null when
// the name stands for a link or a file, or on failure.
UniqueHandle OpenOrCreateFolder(HANDLE parent, const std::wstring& name, const wchar_t* rights,
                                DWORD access = kFolderAccess);
// The folder at a full path, reached from its root (a drive, or a server's share) one folder at a
// time, each opened or made as OpenOrCreateFolder does: null when any folder on the way is a link.
// With `above`, the folders above it stay held there, root first, so that none can be renamed or
// replaced while they are.
UniqueHandle OpenOrCreateFolders(const std::wstring& path, const wchar_t* rights,
                                 DWORD access = kFolderAccess,
                                 std::vector<UniqueHandle>* above = nullptr);

// The existing folder at a full path, reached from its root one folder at a time as
// OpenOrCreateFolders does, each folder held and judged on its handle by
// IsChangedOnlyByAdministrators(folder, others_may); the root, a drive or a share, is the system's
// and is not judged. Null when any folder on the way is missing, a link, or not kept so. With
// `above`, the folders above it stay held there, root first, so that none can be renamed or
// replaced while they are.
UniqueHandle OpenKeptFolders(const std::wstring& path, ACCESS_MASK others_may = 0,
                             DWORD access = kFolderAccess,
                             std::vector<UniqueHandle>* above = nullptr);

// The folder at `path`, whose parent must exist, held with kFolderAccess. When it exists and
// IsChangedOnlyByAdministrators (with `others_may`), it is taken as it is. Anything else at the
// name (someone else's folder, one whose rights let others change it, a file, a link) is never
// corrected or followed: it is moved aside through its own handle and a new folder is made with
// `rights`. Null when neither works; the caller then stops.
UniqueHandle OpenAdministratorsFolder(const std::wstring& path, const wchar_t* rights,
                                      ACCESS_MASK others_may = 0);

// A file of a held folder, never what a link at its name points to. Null for a reparse point of
// any kind, a folder, a file with more than one name (a hard link, which someone else may change
// under another name), or a failure.
UniqueHandle OpenPlainFile(HANDLE folder, const std::wstring& name, DWORD access,
                           DWORD share = FILE_SHARE_READ);

// Renames `object`, which lies in `parent`, through its own handle (opened with DELETE) to `name`
// in that folder. With `replace`, a file or a link that has the name is replaced (a link itself,
// never what it leads to); without it, or for a folder, a name that exists makes it fail with
// ERROR_ALREADY_EXISTS or ERROR_ACCESS_DENIED.
bool RenameIn(HANDLE parent, HANDLE object, const std::wstring& name, bool replace);
// Renames `object`, which lies in `parent`, through its own handle (opened with DELETE) to a new
// name beside it that nothing had: its own name followed by a dot and a random number.
bool MoveAside(HANDLE parent, HANDLE object);
// The same for what has the name `name` in a held folder (a folder, a file, or a link itself).
bool MoveAsideIn(HANDLE parent, const std::wstring& name);

// Deletes the file `name` of a held folder through its handle; a file with other names keeps
// those. True when nothing has the name afterwards. False, and nothing done, for a folder or a
// link.
bool DeleteFileIn(HANDLE folder, const std::wstring& name);

// Deletes a held folder (opened with kDeletableFolderAccess) with all it holds once its handle is
// closed, through handles: each child is opened relative to its folder without following a reparse
// point, a link is removed as a link and never followed, each file is deleted through its handle
// and each subfolder is emptied the same way through its own. False when anything stays, for
// instance a read-only file, a file that another program holds, or something that is not where its
// folder lists it; what could be deleted is gone then.
bool DeleteTree(HANDLE folder);
// The same for the child `name` of a held folder, which may also be a file or a link (then removed
// as one). True when nothing has the name afterwards.
bool DeleteTreeIn(HANDLE parent, const std::wstring& name);

// The full path of `path` lies inside `folder`, compared as whole names without regard to case,
// after both are made full paths in their long forms (GetLongForm), so that a short name and the
// long one that it stands for are the same. A folder does not lie inside itself.
bool LiesUnder(const std::wstring& path, const std::wstring& folder);

}  // namespace platform
