#include "platform/resources.h"

// The linker's name for the start of the image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace platform {

HMODULE CurrentModule() { return reinterpret_cast<HMODULE>(&__ImageBase); }

std::span<const std::byte> ResourceBytes(HRSRC resource, HMODULE module) {
  const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  return {static_cast<const std::byte*>(data), SizeofResource(module, resource)};
}

std::span<const std::byte> ResourceBytes(const wchar_t* type, UINT id, HMODULE module) {
  return ResourceBytes(FindResourceW(module, MAKEINTRESOURCEW(id), type), module);
}

std::wstring ResourceString(UINT id, HMODULE module) {
  // With a capacity of 0 the "buffer" receives a pointer to the mapped, unterminated text.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0);
  return length > 0 ? std::wstring(text, length) : std::wstring();
}

}  // namespace platform
