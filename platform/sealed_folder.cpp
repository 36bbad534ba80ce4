#include "platform/sealed_folder.h"

#include <aclapi.h>

#include <memory>

namespace platform {
namespace {

constexpr DWORD kReadAndRun = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
constexpr DWORD kInherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

using SidBuffer = std::unique_ptr<BYTE[]>;

SidBuffer WellKnownSid(WELL_KNOWN_SID_TYPE type) {
  DWORD size = SECURITY_MAX_SID_SIZE;
  SidBuffer sid = std::make_unique<BYTE[]>(size);
  if (!CreateWellKnownSid(type, nullptr, sid.get(), &size)) sid.reset();
  return sid;
}

// The user of this process's token.
SidBuffer CurrentUserSid() {
  UniqueHandle token;
  DWORD size = 0;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  auto user = std::make_unique<BYTE[]>(size);
  if (size == 0 || !GetTokenInformation(token.get(), TokenUser, user.get(), size, &size)) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user.get())->User.Sid;
  SidBuffer copy = std::make_unique<BYTE[]>(GetLengthSid(sid));
  if (!CopySid(GetLengthSid(sid), copy.get(), sid)) copy.reset();
  return copy;
}

}  // namespace

FolderSeal::FolderSeal(const std::wstring& folder)
    : folder_(CreateFileW(folder.c_str(), READ_CONTROL | WRITE_DAC,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                          nullptr)) {}

FolderSeal::~FolderSeal() {
  if (sealed_) SetRights(false);
}

bool FolderSeal::Seal() {
  sealed_ = folder_ && SetRights(true);
  return sealed_;
}

bool FolderSeal::SetRights(bool sealed) {
  std::vector<BYTE> rights = FolderRights(sealed);
  // Protected, so that nothing is inherited from the folder above, which the user may control.
  return !rights.empty() &&
         SetSecurityInfo(folder_.get(), SE_FILE_OBJECT,
                         DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                         nullptr, reinterpret_cast<ACL*>(rights.data()), nullptr) == ERROR_SUCCESS;
}

std::vector<BYTE> FolderRights(bool sealed) {
  const SidBuffer system = WellKnownSid(WinLocalSystemSid);
  const SidBuffer administrators = WellKnownSid(WinBuiltinAdministratorsSid);
  const SidBuffer owner_rights = WellKnownSid(WinCreatorOwnerRightsSid);
  const SidBuffer user = CurrentUserSid();
  if (!system || !administrators || !owner_rights || !user) return {};

  // Without an entry for OWNER RIGHTS, the owner could always change the rights themselves.
  const DWORD user_rights = sealed ? kReadAndRun : FILE_ALL_ACCESS;
  const std::pair<PSID, DWORD> entries[] = {{system.get(), FILE_ALL_ACCESS},
                                            {administrators.get(), FILE_ALL_ACCESS},
                                            {user.get(), user_rights},
                                            {owner_rights.get(), user_rights}};
  DWORD size = sizeof(ACL);
  for (const auto& [sid, rights] : entries) {
    size += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
  }
  std::vector<BYTE> list(size);
  const auto acl = reinterpret_cast<ACL*>(list.data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) return {};
  for (const auto& [sid, rights] : entries) {
    if (!AddAccessAllowedAceEx(acl, ACL_REVISION, kInherited, rights, sid)) return {};
  }
  return list;
}

}  // namespace platform
