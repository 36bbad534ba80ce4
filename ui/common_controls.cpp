/*
 * Finds the library's functions on the first call of any wrapper and sends that call and later
 * ones through the table kept in a static. The table is complete or absent, so a wrapper has only
 * one pointer to test.
 */
#include "ui/common_controls.h"

#include <optional>

#include "platform/library_search.h"
#include "platform/resources.h"

namespace ui {
namespace {

struct CommonControls {
  decltype(&::InitCommonControlsEx) InitCommonControlsEx;
  decltype(&::SetWindowSubclass) SetWindowSubclass;
  decltype(&::RemoveWindowSubclass) RemoveWindowSubclass;
  decltype(&::DefSubclassProc) DefSubclassProc;
};

// Version 6, which the manifest asks for. A program's manifest holds for everything that it loads;
// a plug-in's holds only while it is made the active one.
HMODULE LoadLibraryOfManifest() {
  ACTCTXW manifest{.cbSize = sizeof(manifest),
                   .dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID,
                   .lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID,
                   .hModule = platform::CurrentModule()};
  // A program has no manifest of that id.
  const HANDLE context = CreateActCtxW(&manifest);
  ULONG_PTR cookie = 0;
  // Failure here is no error: the library is then loaded under whatever context is already active.
  const bool activated = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie);
  // This has to happen while the context is active, because that decides which version the bare
  // name stands for.
  const HMODULE library = platform::LoadSystemLibrary(L"comctl32.dll");
  // Deactivated before it is released; the library stays loaded without it.
  if (activated) DeactivateActCtx(0, cookie);
  if (context != INVALID_HANDLE_VALUE) ReleaseActCtx(context);
  return library;
}

std::optional<CommonControls> Load() {
  const HMODULE library = LoadLibraryOfManifest();
  CommonControls functions{};
// The same word gives the exported name and the member, so the two cannot drift apart.
#define FIND(function) platform::FindFunction(library, #function, functions.function)
  const bool complete = library && FIND(InitCommonControlsEx) && FIND(SetWindowSubclass) &&
                        FIND(RemoveWindowSubclass) && FIND(DefSubclassProc);
#undef FIND
  return complete ? std::optional(functions) : std::nullopt;
}

// Loaded for good on first use.
const CommonControls* Library() {
  // Initialised once even when several threads come first together. A failure is kept as well, and
  // loading is not tried again.
  static const std::optional<CommonControls> functions = Load();
  return functions ? &*functions : nullptr;
}

}  // namespace

BOOL RegisterControlClasses(const INITCOMMONCONTROLSEX& classes) {
  return Library() && Library()->InitCommonControlsEx(&classes);
}

BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  return Library() && Library()->SetWindowSubclass(window, procedure, id, data);
}

BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  return Library() && Library()->RemoveWindowSubclass(window, procedure, id);
}

LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return Library() ? Library()->DefSubclassProc(window, message, wparam, lparam) : 0;
}

}  // namespace ui
