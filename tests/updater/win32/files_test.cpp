/*
 * Tests package extraction, LZMA decoding and the registry string helpers by calling them
 * directly, without a module manager. Each test also looks at what a failed call leaves behind.
 */
#include "core/byte_order.h"
#include "tests/updater/win32/engine_fixture.h"
#include "updater/product_names.h"
#include "updater/win32/registry_strings.h"
#include "updater/win32/vzip.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

class Files : public EngineTest {
 protected:
  const fs::path input_ = root_ / "input";
};

TEST_F(Files, ExtractingStopsAtTheFirstFileThatCannotBeCreated) {
  EXPECT_EQ(CKW_Vzip::Extract(input_, product_), ExtractResult::kCannotRead);
  // The byte E4 must come out as the letter U+00E4. The second entry lies in a folder that does
  // not exist, so extraction ends there and "c" is not written.
  Put(input_, stand_in::Pack({{"\xE4.txt", "new"}, {"missing\\b", "b"}, {"c", "c"}}));
  // Longer than the new contents, so that a file overwritten without being cut short would show.
  Put(product_ / L"\u00E4.txt", "an older and longer file");
  EXPECT_EQ(CKW_Vzip::Extract(input_, L""), ExtractResult::kCannotWrite);

  EXPECT_EQ(CKW_Vzip::Extract(input_, product_.native() + L'/'), ExtractResult::kCannotWrite);
  EXPECT_THAT(FilesIn(product_), ElementsAre(L"\u00E4.txt"));
  EXPECT_EQ(test::ReadBytes(product_ / L"\u00E4.txt"), "new");
}

TEST_F(Files, AnLzmaFileIsDecodedWhollyOrNotAtAll) {
  const std::string contents = stand_in::SetupProgram();
  const std::string package = stand_in::Pack({{"a", contents}});
  // For this package of one file, the stream starts at byte 28 and its length is the 32-bit number
  // at byte 16.
  std::string stream = package.substr(
      28, LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(&package[16])));
  const fs::path output = product_ / "output";

  for (const bool size_known : {true, false}) {
    // Bytes 5 to 12 of an LZMA file header hold the unpacked size. All ones mean that it is
    // unknown, so the decoder must find the end by itself.
    if (!size_known) stream.replace(5, 8, 8, '\xFF');
    Put(input_, stream.substr(0, stream.size() / 2));
    EXPECT_FALSE(CKW_Vzip::DecodeLzmaFile(input_, output));
    EXPECT_THAT(FilesIn(product_), IsEmpty());

    Put(input_, stream);
    ASSERT_TRUE(CKW_Vzip::DecodeLzmaFile(input_, output));
    EXPECT_TRUE(test::ReadBytes(output) == contents);
    fs::remove(output);
  }
}

TEST_F(Files, AShortRegistryStringMustFitItsBuffer) {
  // 129 characters and the final NUL fill a buffer of 130. One more reads back as an empty string,
  // not as a shortened one, though writing it succeeds.
  for (const size_t length : {129, 130}) {
    const std::wstring text(length, L'x');
    EXPECT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"v", text));
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, kUpdaterKey, L"v"), length < 130 ? text : L"");
  }
  EXPECT_TRUE(DeleteRegistryValue(HKEY_CURRENT_USER, kUpdaterKey, L"v"));
  EXPECT_FALSE(DeleteRegistryValue(HKEY_CURRENT_USER, kUpdaterKey, L"v"));
}

}  // namespace
}  // namespace updater
