// The readers that see a system font before FreeType does, and the name parser, on one input.
#include <cstdlib>
#include <string>

#include "core/byte_reader.h"
#include "graphics/fonts/font_manager.h"
#include "graphics/fonts/font_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::span<const uint8_t> data(bytes, size);
  // The copy lets the sanitizer see every byte of the name.
  const std::string name(KW_ReadNameRecord(data, kPostScriptNameId));
  HasOutlineFontSignature(data);

  const uint32_t face_offset =
      ByteReader(data.last(std::min<size_t>(size, 4))).ReadBigEndian<uint32_t>().value_or(0);
  if (static_cast<size_t>(KW_TtcFaceIndex(data, face_offset)) > size / 4) std::abort();

  CKW_LockObject engine_lock;
  CKW_FontManager manager(engine_lock);
  FontData copy;
  if (copy.Assign(data)) manager.AddCollectionFace(0, std::move(copy), face_offset);
  CKW_SubstituteFont substitute;
  if (!manager.mapper().ChooseSubstituteFont({name}, substitute)) std::abort();
  return 0;
}
