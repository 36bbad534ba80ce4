/*
 * Loads the file whole and again in small pieces, and checks that the frames, or the refusals, are
 * equal.
 */
#include "fuzz/codec/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Harness harness;
  const fuzz::Bytes file(data, size);
  fuzz::Check(harness.Load(imagetool::LoadGif, file) ==
              harness.Load(imagetool::LoadGif, file, fuzz::PieceSize(file)));
  return 0;
}
