// Runs in a folder that with_links.py fills with plain files and folders, Unix symbolic links in
// the places of junctions and symbolic links, and a file with two hard links.
//
// Wine 8 opens what a link points to even when asked for the link itself, and keeps no security
// descriptor of a file: it turns the access list into the Unix mode bits, and reads back the owner
// as the user, who also owns the system's folder there. The tests therefore check what holds on
// both systems: nothing is written, moved or deleted through a link, the rights given at creation
// are those that Wine sees, and a folder that everyone may change (mode 0777 under Wine) is never
// taken as it is.
#include "platform/protected_files.h"

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"

namespace {

using platform::UniqueHandle;

std::wstring Here(const std::wstring& name) {
  return platform::JoinPath(platform::GetCurrentFolder(), name);
}

UniqueHandle Folder(const std::wstring& name) { return platform::OpenFolder(nullptr, Here(name)); }

bool Exists(const std::wstring& name) {
  return GetFileAttributesW(Here(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> Names(const std::wstring& folder) {
  std::vector<std::wstring> names =
      platform::ListFolder(Here(folder)).value_or(std::vector<std::wstring>{L"?"});
  std::ranges::sort(names);
  return names;
}

// The rights that an object's access list grants the well-known `sid` by entries of its own.
ACCESS_MASK RightsOf(HANDLE object, WELL_KNOWN_SID_TYPE sid_type) {
  ACL* rights = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetSecurityInfo(object, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &rights, nullptr, &descriptor),
            ERROR_SUCCESS);
  ACCESS_MASK granted = 0;
  for (DWORD index = 0; rights && index < rights->AceCount; ++index) {
    ACCESS_ALLOWED_ACE* entry = nullptr;
    GetAce(rights, index, reinterpret_cast<void**>(&entry));
    if (entry->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
        IsWellKnownSid(&entry->SidStart, sid_type)) {
      granted |= entry->Mask;
    }
  }
  LocalFree(descriptor);
  return granted;
}

constexpr ACCESS_MASK kWrite = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD;

TEST(ProtectedFiles, GivesTheRightsAtCreation) {
  const UniqueHandle here = Folder(L"");
  ASSERT_TRUE(here);
  const UniqueHandle closed =
      platform::CreateNewFolder(here.get(), L"closed", platform::kAdministratorsOnlyRights);
  const UniqueHandle readable =
      platform::CreateNewFolder(here.get(), L"readable", platform::kOthersReadRights);
  ASSERT_TRUE(closed && readable);
  ASSERT_TRUE(CreateDirectoryW(Here(L"default").c_str(), nullptr));
  const UniqueHandle by_default = Folder(L"default");

  EXPECT_EQ(RightsOf(closed.get(), WinWorldSid), 0u);
  const ACCESS_MASK others = RightsOf(readable.get(), WinWorldSid);
  EXPECT_EQ(others & FILE_LIST_DIRECTORY, FILE_LIST_DIRECTORY);
  EXPECT_EQ(others & kWrite, 0u);
  EXPECT_NE(RightsOf(by_default.get(), WinWorldSid), 0u) << "what Wine gives without rights";

  // A file inherits from the folder, or gets its own.
  EXPECT_TRUE(platform::CreateNewFile(closed.get(), L"inherits", nullptr));
  EXPECT_TRUE(platform::CreateNewFile(here.get(), L"own", platform::kAdministratorsOnlyRights));
  EXPECT_EQ(RightsOf(platform::OpenPlainFile(here.get(), L"own", READ_CONTROL).get(), WinWorldSid),
            0u);
}

// The owner of the system's folder, as SDDL writes it.
std::wstring SystemFolderOwner() {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  EXPECT_EQ(GetNamedSecurityInfoW(platform::GetSystemFolder().c_str(), SE_FILE_OBJECT,
                                  OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                                  &descriptor),
            ERROR_SUCCESS);
  wchar_t* text = nullptr;
  const std::wstring sid = owner && ConvertSidToStringSidW(owner, &text) ? text : L"?";
  LocalFree(text);
  LocalFree(descriptor);
  return sid;
}

TEST(ProtectedFiles, JudgesTheOwnerAndWhoMayChange) {
  // Rights as a folder made in the common application-data folder inherits them: users may add
  // files and folders, and write its attributes.
  constexpr wchar_t kSharedData[] =
      L"O:SYD:(A;OICIIOID;GA;;;CO)(A;OICIID;FA;;;SY)(A;OICIID;FA;;;BA)(A;OICIID;0x1200a9;;;BU)"
      L"(A;CIID;0x116;;;BU)";
  const std::wstring system_folder_owner = SystemFolderOwner();
  const std::wstring owned_like_the_system_folder =
      L"O:" + system_folder_owner + L"D:P(A;;FA;;;" + system_folder_owner + L")(A;;FRFX;;;WD)";
  const struct {
    const wchar_t* rights;
    bool only_administrators;
    // With others allowed to add to it.
    bool others_only_add;
  } cases[] = {
      {platform::kAdministratorsOnlyRights, true, true},
      {platform::kOthersReadRights, true, true},
      {L"O:SYD:P(A;;FA;;;SY)", true, true},
      {L"O:S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464D:(A;;FA;;;BA)", true,
       true},
      // Whoever owns the system's folder can already change what elevated programs load.
      {owned_like_the_system_folder.c_str(), true, true},
      // Someone else's, whatever the rights.
      {L"O:BUD:P(A;;FA;;;SY)(A;;FA;;;BA)", false, false},
      {L"O:S-1-5-21-1-2-3-1001D:P(A;;FA;;;BA)", false, false},
      // Rights that let others put things in: adding files or folders, attributes, generic write.
      {kSharedData, false, true},
      {L"O:BAD:(A;;0x2;;;AU)", false, true},
      {L"O:BAD:(A;;0x4;;;WD)", false, true},
      {L"O:BAD:(A;;0x100;;;BU)", false, true},
      {L"O:BAD:(A;;GW;;;BU)", false, true},
      // Rights that let others change it or what it holds: full, deleting or renaming what it
      // holds, deleting it, its rights and its owner, and full control of what is made inside.
      {L"O:BAD:(A;;FA;;;BU)", false, false},
      {L"O:BAD:(A;;0x40;;;BU)", false, false},
      {L"O:BAD:(A;;SD;;;BU)", false, false},
      {L"O:BAD:(A;;WD;;;BU)", false, false},
      {L"O:BAD:(A;;WO;;;BU)", false, false},
      {L"O:BAD:(A;OICIIO;GA;;;BU)", false, false},
      {L"O:BAD:(A;CIID;0x116;;;BU)(A;;0x10000;;;WD)", false, false},
      // What only those trusted get: reading, CREATOR OWNER, OWNER RIGHTS, and denials.
      {L"O:BAD:(A;;FRFX;;;BU)(A;OICIIO;GA;;;CO)(A;;FA;;;OW)(D;;FA;;;WD)", true, true},
      // CREATOR GROUP would be the group of whoever makes something inside.
      {L"O:BAD:(A;OICIIO;GA;;;S-1-3-1)", false, false},
  };
  for (const auto& [rights, only_administrators, others_only_add] : cases) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1,
                                                                     &descriptor, nullptr))
        << rights;
    EXPECT_EQ(platform::RightsLetOnlyAdministratorsChange(descriptor), only_administrators)
        << rights;
    EXPECT_EQ(platform::RightsLetOnlyAdministratorsChange(descriptor, platform::kOthersMayAdd),
              others_only_add)
        << rights;
    LocalFree(descriptor);
  }
  // No access list at all lets everyone do anything.
  SECURITY_DESCRIPTOR open{};
  BYTE administrators[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof(administrators);
  ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size));
  InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorOwner(&open, administrators, FALSE);
  SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE);
  EXPECT_FALSE(platform::RightsLetOnlyAdministratorsChange(&open));
  EXPECT_FALSE(platform::RightsLetOnlyAdministratorsChange(&open, platform::kOthersMayAdd));

  // Folders as the system reads them back: made for administrators, and one that everyone may
  // change.
  const UniqueHandle here = Folder(L"");
  const UniqueHandle made =
      platform::CreateNewFolder(here.get(), L"administrators", platform::kAdministratorsOnlyRights);
  EXPECT_TRUE(platform::IsOwnedByAdministrators(made.get()));
  EXPECT_TRUE(platform::IsChangedOnlyByAdministrators(made.get()));
  const UniqueHandle everyones = Folder(L"shared");
  ASSERT_TRUE(everyones);
  EXPECT_FALSE(platform::IsChangedOnlyByAdministrators(everyones.get()));
  EXPECT_FALSE(platform::IsChangedOnlyByAdministrators(everyones.get(), platform::kOthersMayAdd));
}

TEST(ProtectedFiles, RefusesEveryNameThatExists) {
  const UniqueHandle links = Folder(L"links");
  ASSERT_TRUE(links);
  for (const wchar_t* name : {L"folder", L"file", L"folder_link", L"file_link", L"dangling"}) {
    SCOPED_TRACE(testing::Message() << name);
    SetLastError(0);
    EXPECT_FALSE(platform::CreateNewFolder(links.get(), name, platform::kAdministratorsOnlyRights));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(platform::CreateNewFile(links.get(), name, platform::kAdministratorsOnlyRights));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  }
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});
  EXPECT_EQ(platform::ReadWholeFile(Here(L"target\\kept")), "kept");
  for (const wchar_t* name : {L"a\\b", L"..", L".", L"", L"a:stream", L"a/b"}) {
    EXPECT_FALSE(platform::CreateNewFolder(links.get(), name, nullptr)) << name;
  }
}

TEST(ProtectedFiles, OpensPlainFoldersAndFilesOnly) {
  const UniqueHandle links = Folder(L"links");
  ASSERT_TRUE(links);
  EXPECT_TRUE(platform::OpenFolder(links.get(), L"folder"));
  EXPECT_TRUE(platform::OpenPlainFile(links.get(), L"file", GENERIC_READ));
  for (const wchar_t* name : {L"folder_link", L"file_link", L"dangling", L"file", L"missing"}) {
    EXPECT_FALSE(platform::OpenFolder(links.get(), name)) << name;
  }
  // A second hard link lets whoever made it change the file under the other name.
  for (const wchar_t* name : {L"folder_link", L"file_link", L"dangling", L"folder", L"one"}) {
    EXPECT_FALSE(platform::OpenPlainFile(links.get(), name, GENERIC_READ)) << name;
  }
  EXPECT_FALSE(platform::OpenFolder(nullptr, Here(L"cache_link")));
}

TEST(ProtectedFiles, MakesAPathAndReplacesFilesWithoutFollowingLinks) {
  EXPECT_TRUE(platform::OpenOrCreateFolders(Here(L"path\\to\\made"), nullptr));
  EXPECT_TRUE(platform::IsDirectory(Here(L"path\\to\\made")));
  EXPECT_TRUE(platform::OpenOrCreateFolders(Here(L"path\\to\\"), nullptr));
  EXPECT_TRUE(platform::OpenOrCreateFolders(L"\\\\?\\" + Here(L"long\\form"), nullptr));
  EXPECT_TRUE(platform::IsDirectory(Here(L"long\\form")));
  for (const wchar_t* path :
       {L"links\\folder_link", L"links\\folder_link\\new", L"links\\file_link\\new"}) {
    EXPECT_FALSE(platform::OpenOrCreateFolders(Here(path), nullptr)) << path;
  }
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});

  // A file's other names stay; a link or a folder is not the file to be replaced.
  const UniqueHandle replace = Folder(L"replace");
  EXPECT_TRUE(platform::DeleteFileIn(replace.get(), L"two"));
  EXPECT_TRUE(platform::DeleteFileIn(replace.get(), L"missing"));
  EXPECT_FALSE(platform::DeleteFileIn(replace.get(), L"file_link"));
  EXPECT_FALSE(platform::DeleteFileIn(replace.get(), L"folder"));
  EXPECT_EQ(Names(L"replace"), (std::vector<std::wstring>{L"file_link", L"folder", L"one"}));
  EXPECT_EQ(platform::ReadWholeFile(Here(L"replace\\one")), "two names");

  // A file takes a name through its own handle; in a link's place, it replaces the link itself.
  const UniqueHandle made =
      platform::CreateNewFile(replace.get(), L"made", nullptr, GENERIC_WRITE | DELETE);
  ASSERT_TRUE(made);
  EXPECT_FALSE(platform::RenameIn(replace.get(), made.get(), L"one", false));
  EXPECT_FALSE(platform::RenameIn(replace.get(), made.get(), L"folder", true));
  EXPECT_FALSE(platform::RenameIn(replace.get(), made.get(), L"..\\escaped", true));
  EXPECT_FALSE(platform::RenameIn(replace.get(), made.get(), L"folder\\inside", true));
  EXPECT_TRUE(platform::RenameIn(replace.get(), made.get(), L"file_link", true));
  EXPECT_EQ(Names(L"replace"), (std::vector<std::wstring>{L"file_link", L"folder", L"one"}));
  EXPECT_FALSE(GetFileAttributesW(Here(L"replace\\file_link").c_str()) &
               FILE_ATTRIBUTE_REPARSE_POINT);
  EXPECT_EQ(platform::ReadWholeFile(Here(L"replace\\one")), "two names");
  EXPECT_EQ(platform::ReadWholeFile(Here(L"target\\kept")), "kept");
}

// The short (8.3) name that the system gives the last name of `path` here.
std::wstring ShortName(const std::wstring& path) {
  wchar_t shortened[MAX_PATH];
  const DWORD length = GetShortPathNameW(Here(path).c_str(), shortened, MAX_PATH);
  EXPECT_TRUE(length > 0 && length < MAX_PATH) << path;
  return platform::GetFileName(std::wstring(shortened, length));
}

TEST(ProtectedFiles, TakesShortNamesButNoLinkByThem) {
  const UniqueHandle links = Folder(L"links");
  ASSERT_TRUE(links);
  const std::wstring folder = ShortName(L"links\\a long folder name");
  const std::wstring file = ShortName(L"links\\a long folder name\\a long file name.txt");
  ASSERT_NE(folder, L"a long folder name");
  {
    const UniqueHandle held = platform::OpenFolder(links.get(), folder);
    ASSERT_TRUE(held);
    EXPECT_TRUE(platform::OpenPlainFile(held.get(), file, GENERIC_READ));
  }

  // Paths of short names, walked from the drive down; the folder above this one has a short name
  // too.
  wchar_t shortened[MAX_PATH];
  ASSERT_TRUE(GetShortPathNameW(Here(L"links\\a long folder name").c_str(), shortened, MAX_PATH));
  const std::wstring path = shortened;
  EXPECT_EQ(path.find(platform::GetFileName(platform::GetCurrentFolder())), path.npos) << path;
  EXPECT_TRUE(platform::OpenFolder(nullptr, path));
  EXPECT_TRUE(platform::OpenOrCreateFolders(path + L"\\a new folder\\in it", nullptr));
  EXPECT_EQ(Names(L"links\\a long folder name"),
            (std::vector<std::wstring>{L"a long file name.txt", L"a new folder"}));
  EXPECT_TRUE(platform::LiesUnder(path + L"\\" + file, Here(L"links\\a long folder name")));
  EXPECT_TRUE(platform::LiesUnder(Here(L"links\\a long folder name\\x"), path));
  EXPECT_FALSE(platform::LiesUnder(path, Here(L"links\\a long folder name")));

  // A link by its own short name, and links to what lies beside them or to a folder of the same
  // name elsewhere, by either name.
  for (const std::wstring name :
       {L"folder_link", L"file_link", L"sibling_link", L"file_sibling_link", L"same name"}) {
    for (const std::wstring& form : {name, ShortName(L"links\\" + name)}) {
      SCOPED_TRACE(testing::Message() << form);
      EXPECT_FALSE(platform::OpenFolder(links.get(), form));
      EXPECT_FALSE(platform::OpenPlainFile(links.get(), form, GENERIC_READ));
      EXPECT_FALSE(platform::DeleteFileIn(links.get(), form));
      EXPECT_FALSE(platform::OpenOrCreateFolders(Here(L"links\\" + form + L"\\new"), nullptr));
    }
  }
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});
  EXPECT_EQ(Names(L"links\\folder"), std::vector<std::wstring>{});
  EXPECT_EQ(Names(L"elsewhere\\same name"), std::vector<std::wstring>{});
  EXPECT_EQ(platform::ReadWholeFile(Here(L"links\\file")), "plain");

  // A file and a tree go by their short names too.
  EXPECT_TRUE(platform::DeleteFileIn(platform::OpenFolder(links.get(), folder).get(), file));
  EXPECT_TRUE(platform::DeleteTreeIn(links.get(), folder));
  EXPECT_FALSE(Exists(L"links\\a long folder name"));
}

// What was moved aside from the place of `name`.
std::vector<std::wstring> MovedAside(const std::wstring& name) {
  std::vector<std::wstring> moved;
  for (const std::wstring& other : Names(L"")) {
    if (other.starts_with(name + L".")) moved.push_back(other);
  }
  return moved;
}

TEST(ProtectedFiles, MovesAsideWhatOthersMayChangeAndNeverFollowsALink) {
  // Folders that everyone may change, even where others may add to it.
  for (const auto& [name, others_may] :
       {std::pair{L"someones", ACCESS_MASK{0}}, std::pair{L"shared", platform::kOthersMayAdd}}) {
    SCOPED_TRACE(testing::Message() << name);
    const UniqueHandle fresh = platform::OpenAdministratorsFolder(
        Here(name), platform::kAdministratorsOnlyRights, others_may);
    ASSERT_TRUE(fresh) << GetLastError();
    EXPECT_EQ(Names(name), std::vector<std::wstring>{});
    EXPECT_EQ(RightsOf(fresh.get(), WinWorldSid), 0u);
    const std::vector<std::wstring> moved = MovedAside(name);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Names(moved.front()), std::vector<std::wstring>{L"planted"});
  }

  // A missing folder is made, and then taken as it is, with what it holds.
  {
    const UniqueHandle made =
        platform::OpenAdministratorsFolder(Here(L"new"), platform::kOthersReadRights);
    ASSERT_TRUE(made);
    EXPECT_EQ(Names(L"new"), std::vector<std::wstring>{});
    EXPECT_TRUE(platform::CreateNewFile(made.get(), L"cached", nullptr));
  }
  EXPECT_TRUE(platform::OpenAdministratorsFolder(Here(L"new"), platform::kOthersReadRights));
  EXPECT_TRUE(platform::OpenAdministratorsFolder(Here(L"new"), platform::kOthersReadRights,
                                                 platform::kOthersMayAdd));
  EXPECT_EQ(Names(L"new"), std::vector<std::wstring>{L"cached"});
  EXPECT_EQ(MovedAside(L"new"), std::vector<std::wstring>{});

  // Windows moves the link aside; Wine, which cannot open it as itself, gives up.
  const UniqueHandle linked =
      platform::OpenAdministratorsFolder(Here(L"cache_link"), platform::kAdministratorsOnlyRights);
  if (linked) {
    EXPECT_TRUE(CreateDirectoryW(Here(L"cache_link\\made").c_str(), nullptr));
    EXPECT_EQ(Names(L"cache_link"), std::vector<std::wstring>{L"made"});
  }
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});
}

TEST(ProtectedFiles, DeletesATreeWithoutFollowingItsLinks) {
  const UniqueHandle here = Folder(L"");
  ASSERT_TRUE(here);
  const bool deleted = platform::DeleteTreeIn(here.get(), L"tree");
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});
  EXPECT_EQ(platform::ReadWholeFile(Here(L"target\\kept")), "kept");
  // Windows removes the links as links. Wine cannot, since every handle it opens is the target's:
  // they stay, and so does the way to them.
  if (deleted) {
    EXPECT_FALSE(Exists(L"tree"));
  } else {
    EXPECT_EQ(Names(L"tree"), (std::vector<std::wstring>{L"a", L"file_link"}));
    EXPECT_EQ(Names(L"tree\\a"), std::vector<std::wstring>{L"folder_link"});
  }

  // A read-only file stays, and so its folder.
  EXPECT_FALSE(platform::DeleteTreeIn(here.get(), L"stuck"));
  EXPECT_EQ(Names(L"stuck"), std::vector<std::wstring>{L"read_only"});

  // A folder made here goes whole, through the handle that made it.
  UniqueHandle made =
      platform::CreateNewFolder(here.get(), L"made", nullptr, platform::kDeletableFolderAccess);
  ASSERT_TRUE(made);
  EXPECT_TRUE(platform::CreateNewFile(
      platform::CreateNewFolder(made.get(), L"inner", nullptr).get(), L"file", nullptr));
  EXPECT_TRUE(platform::CreateNewFile(made.get(), L"file", nullptr));
  EXPECT_TRUE(platform::DeleteTree(made.get()));
  made.reset();
  EXPECT_FALSE(Exists(L"made"));
  EXPECT_TRUE(platform::DeleteTreeIn(here.get(), L"missing"));

  // By path, the same way.
  EXPECT_TRUE(platform::CreateNewFile(
      platform::CreateNewFolder(nullptr, Here(L"by path"), nullptr).get(), L"file", nullptr));
  EXPECT_TRUE(platform::DeleteDirectoryTree(Here(L"by path\\")));
  EXPECT_FALSE(Exists(L"by path"));
  // Windows removes the link; Wine cannot.
  platform::DeleteDirectoryTree(Here(L"links\\folder_link"));
  EXPECT_EQ(Names(L"target"), std::vector<std::wstring>{L"kept"});
}

// A folder is reached only through folders that only administrators change, each held on the way.
TEST(ProtectedFiles, ReachesAFolderOnlyThroughKeptFolders) {
  std::vector<UniqueHandle> above;
  const UniqueHandle inner = platform::OpenKeptFolders(L"C:\\tesselo-kept\\plain\\inner", 0,
                                                       platform::kFolderAccess, &above);
  ASSERT_TRUE(inner);
  EXPECT_EQ(above.size(), 3u);
  wchar_t windows[MAX_PATH] = {};
  GetSystemWindowsDirectoryW(windows, MAX_PATH);
  EXPECT_TRUE(platform::OpenKeptFolders(windows));
  EXPECT_TRUE(platform::IsKeptByAdministrators(L"C:\\tesselo-kept\\plain"));
  for (const wchar_t* refused : {L"C:\\tesselo-kept\\open\\inner", L"C:\\tesselo-kept\\open",
                                 L"C:\\tesselo-kept\\link\\inner", L"C:\\tesselo-kept\\missing",
                                 L"C:\\tesselo-kept\\plain\\inner\\..\\..\\open"}) {
    EXPECT_FALSE(platform::OpenKeptFolders(refused)) << refused;
    EXPECT_FALSE(platform::IsKeptByAdministrators(refused)) << refused;
  }
}

TEST(ProtectedFiles, TellsWhatLiesUnderAFolder) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    bool lies_under;
  } cases[] = {
      {L"C:\\a\\b", L"C:\\a", true},      {L"c:\\A\\B\\c.exe", L"C:\\a\\", true},
      {L"C:\\a\\.\\b", L"C:\\a", true},   {L"C:\\ab", L"C:\\a", false},
      {L"C:\\a", L"C:\\a", false},        {L"C:\\a\\", L"C:\\a", false},
      {L"C:\\a\\..\\b", L"C:\\a", false}, {L"D:\\a\\b", L"C:\\a", false},
      {L"C:\\a\\b", L"", false},
  };
  for (const auto& [path, folder, lies_under] : cases) {
    EXPECT_EQ(platform::LiesUnder(path, folder), lies_under) << path << L" in " << folder;
  }
}

}  // namespace
