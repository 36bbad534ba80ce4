/*
 * Decodes the input as a fax stream row by row, encodes those rows as G4 and checks that decoding
 * them restores every byte. The raw input then goes straight to the G4 decoder as well.
 */
#include "codec/fax/fax_decoder.h"
#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  fuzz::Bytes input(data, size);
  const auto settings = fuzz::StreamSettings::TakeFrom(input);
  if (!settings) return 0;
  ICodec_FaxModule& fax = *harness.modules->fax_module();
  const auto flag = [&](int bit) { return (settings->flags >> bit & 1) != 0; };
  const auto decoder = fax.CreateDecoder(input, settings->width, settings->height,
                                         {settings->mode % 3 - 1, flag(0), flag(1)});
  if (!decoder) return 0;
  const std::vector<uint8_t> rows = fuzz::ReadRows(*decoder);
  const int32_t width = decoder->GetWidth(), pitch = decoder->GetPitch();
  // Reading may stop early, so this counts the rows that arrived, not the height asked for.
  const auto height = static_cast<int32_t>(rows.size() / pitch);
  if (height == 0) return 0;

  // Whatever was decoded must survive the way through the encoder and the whole-image decoder.
  const auto coded = fax.EncodeG4(rows, width, height, pitch);
  std::vector<uint8_t> again(rows.size());
  uint64_t position = 0;
  fuzz::Check(coded && KW_FaxDecodeG4Image(*coded, &position, again, width, height, pitch));
  // The position is in bits: 17 bits round up to 3 bytes, which must be all of the coded data.
  fuzz::Check(again == rows && (position + 7) / 8 == coded->size());

  // Starts at a bit from 0 to 255. Only success is checked here, not the picture.
  position = settings->flags;
  fuzz::Check(KW_FaxDecodeG4Image(input, &position, again, width, height, pitch));
  return 0;
}
