// The names by which the updater finds the editor, its files and its registry keys.
#pragma once

namespace updater {

inline constexpr wchar_t kEditorName[] = L"Velmo TesseloPDF";
inline constexpr wchar_t kEditorProgram[] = L"VelmoTesseloPDF.exe";
// The updater as it is installed beside the editor.
inline constexpr wchar_t kUpdaterProgram[] = L"Tendmate.exe";

// The partner's offer check: its program and libraries, which the product's folder keeps in
// kOfferCheckFolder.
inline constexpr wchar_t kOfferCheckFolder[] = L"Checkupdate";
inline constexpr wchar_t kOfferCheckProgram[] = L"Checkupdate.exe";
inline constexpr const wchar_t* kOfferCheckFiles[] = {L"gcapi_dll.dll", L"gtapi_signed.dll",
                                                      kOfferCheckProgram};

// Under HKEY_CURRENT_USER.
inline constexpr wchar_t kUpdaterKey[] = L"SOFTWARE\\Velmo Software\\Velmo Updater";
// In kUpdaterKey: the version of the application update that the automatic mode last took.
inline constexpr wchar_t kRecordedUpdateValue[] = L"TesseloPDF Update";

// Under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kEditorKey[] = L"SOFTWARE\\Velmo Software\\Velmo TesseloPDF";
// In kEditorKey, where the installer package writes the folder that it installed to.
inline constexpr wchar_t kInstallPathValue[] = L"InstallPath";
inline constexpr wchar_t kAgentKey[] =
    L"SOFTWARE\\Velmo Software\\Velmo TesseloPDF Agent Information";

// Run modes. Any other mode text names a component or a language file.
inline constexpr char kModeUpdateList[] = "Update List";
inline constexpr char kModeAutoUpdater[] = "Auto Updater";
inline constexpr char kModeInternalService[] = "binternalserver update scrivo";
inline constexpr char kLanguageRequestPrefix[] = "mts_lang";

}  // namespace updater
