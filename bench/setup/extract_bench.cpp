// Polyforge extracting a package of the product's real size, against a plain copy of that file.
#include <algorithm>
#include <random>

#include "bench/support/measure.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/places.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kPackageSize = 296'000'000;

void ReplacePackage(const fs::path& program, std::string& package) {
  const HANDLE update = BeginUpdateResourceW(program.c_str(), FALSE);
  const bool replaced = UpdateResourceW(update, L"PAYLOAD", MAKEINTRESOURCEW(500),
                                        MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                        package.data(), static_cast<DWORD>(package.size()));
  bench::Require(EndUpdateResourceW(update, FALSE) && replaced, "the payload is replaced");
}

void Run(const fs::path& program, const std::wstring& arguments) {
  const auto process = platform::StartProcess(program, L"program " + arguments);
  bench::Require(platform::WaitForExitCode(process) == 0u, "the program succeeds");
}

}  // namespace

int main(int argument_count, char**) {
  // Started again as the peer, so that both sides pay for starting a process.
  if (argument_count > 1) return !CopyFileW(L"package.msi", L"copy.msi", FALSE);

  const test::ScratchFolder folder;
  std::string package(kPackageSize, '\0');
  std::ranges::generate(package, std::minstd_rand());
  test::WriteBytes(folder / "package.msi", package);
  fs::copy_file(test::BinFolder() / "Polyforge.exe", folder / "Polyforge.exe");
  ReplacePackage(folder / "Polyforge.exe", package);

  fs::current_path(folder.path());
  bench::Compare(
      "extract", [&] { Run(folder / "Polyforge.exe", L"/extract"); },
      [&] { Run(platform::GetModulePath(), L"copy"); });
  fs::current_path("..");

  for (const char* file : {"Setup.msi", "copy.msi"}) {
    bench::Require(test::ReadBytes(folder / file) == package, file);
  }
}
