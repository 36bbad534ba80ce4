// Usage: write_jbig2_samples FOLDER
// Writes each sample as a file, as the two streams of a PDF image, and as the expected picture.
#include <cstdlib>

#include "tests/jbig2/samples.h"
#include "tests/support/places.h"

int main(int count, char** arguments) {
  if (count != 2) return EXIT_FAILURE;
  const auto write = [folder = std::filesystem::path(arguments[1])](const std::string& name,
                                                                    const auto& bytes) {
    test::WriteBytes(folder / name, std::string(bytes.begin(), bytes.end()));
  };
  for (const auto& [name, document] : test::Jbig2Samples()) {
    write(name + ".jbig2", document.ToFile());
    write(name + ".embedded", document.ToEmbedded());
    write(name + ".globals", document.ToGlobals());
    write(name + ".pbm", document.picture.ToPbm());
  }
}
