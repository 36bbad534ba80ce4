// Takes the input for each kind of text that the updater gets from a service or a package.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "updater/language_lookup.h"
#include "updater/report_cipher.h"
#include "updater/report_documents.h"
#include "updater/text.h"
#include "updater/update_query.h"
#include "updater/url.h"
#include "updater/xml_documents.h"

namespace updater {
namespace {

// Aborts so that the fuzzer reports the input; unlike assert, it also works in builds with NDEBUG.
void Require(bool condition) {
  if (!condition) std::abort();
}

void ReadModules(std::string_view text) {
  for (const MODULEINFO& module : ParseModules(text).value_or(std::vector<MODULEINFO>())) {
    // The size is text too and serves as a second arbitrary version. Swapping the arguments must
    // only turn the sign: if one order gives 1, the other gives -1.
    Require(CompareVersions(module.version, module.size) ==
            -CompareVersions(module.size, module.version));
    module.SizeInBytes();
    SplitUrl(module.url);
    // Whatever its name, a module adds no quote to the two around its folder.
    const auto parameters = BuildSetupParameters(module, {L"a.exe"}, {}, {L"C:\\V\\Editor"});
    if (module.is_common && parameters) Require(std::ranges::count(*parameters, L'"') == 2);
  }
  ParseInstalledModules(text);
}

void ReadSetupList(std::string_view text) {
  for (const _SetupInfo& entry : ParseSetupList(text, L"folder")) {
    // With one kind of separator, a single search finds a parent step however it was written:
    // "a/../b" becomes "a\..\b".
    const std::wstring file = ReplaceAll(entry.file, L"/", L"\\");
    Require(!Contains(file, L"\\..\\") && file.find_first_of(L":\"") == file.npos);
  }
}

void ReadLanguageFile(std::string_view text) {
  const auto root = ParseXml(text);
  for (const wchar_t* key : {L"0", L"1"}) {
    const std::wstring found =
        LookupText(root.get(), language::kDialogsSection, L"1", key, language::Query::kAllAttrib);
    const std::wstring_view argument = L"argument";
    // The format text comes from the input, so it can ask for more than the one argument there is.
    FormatText(language::SplitAllAttrib(found).text, {&argument, 1});
  }
}

void ReadReportAnswers(std::string_view text) {
  ReadServiceAnswer(text);
  if (const auto handshake = ParseHandshake(text)) {
    // Only a handshake that parsed gets here, and constructing the cipher is the whole test.
    ReportCipher(CipherMode::kDecrypt, handshake->key, handshake->token);
  }
}

}  // namespace
}  // namespace updater

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  updater::ReadModules(text);
  updater::ReadSetupList(text);
  updater::ReadLanguageFile(text);
  updater::ReadReportAnswers(text);
  // Widens each byte to one character without decoding UTF-8, so the bytes C3 A9 become two
  // characters.
  updater::ParseLanguageOffer(std::wstring(data, data + size));
  return 0;
}
