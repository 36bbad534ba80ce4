// Usage: unpack_package PACKAGE FOLDER
// Unpacks as the updater does, and prints the process's peak memory in bytes.
#include <windows.h>

#include <psapi.h>

#include <cstdio>

#include "updater/win32/vzip.h"

int wmain(int argc, wchar_t** argv) {
  PROCESS_MEMORY_COUNTERS memory;
  if (argc != 3 ||
      updater::CKW_Vzip::Extract(argv[1], argv[2]) != updater::ExtractResult::kExtracted ||
      !GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory))) {
    return 1;
  }
  std::printf("%zu\n", static_cast<size_t>(memory.PeakWorkingSetSize));
  return 0;
}
