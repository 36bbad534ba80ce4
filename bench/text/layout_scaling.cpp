// Loading and laying out ten times the text should take ten times as long.
#include <random>
#include <string>

#include "bench/support/measure.h"
#include "tests/text/fixed_width_text.h"

namespace {

constexpr int kFactor = 10;

// Words of six letters on average, in paragraphs of about 800 characters.
std::u16string Prose(size_t length) {
  std::mt19937 random(1);
  std::u16string prose(length, u' ');
  for (char16_t& character : prose) {
    if (random() % 7 != 0) character = static_cast<char16_t>(u'a' + random() % 26);
    if (random() % 800 == 0) character = u'\n';
  }
  return prose;
}

void LayOut(const std::u16string& prose) {
  text::FixedWidthText text(800);
  text.Load(prose);
  bench::Require(text->PositionToIndex(text->LastPosition()) == std::ssize(prose),
                 "every character is on a line");
}

}  // namespace

int main() {
  const std::u16string large = Prose(1'000'000);
  const std::u16string small = Prose(large.size() / kFactor);
  // Equally long runs, because a busy machine interrupts a short one less often than a long one.
  const auto small_repeatedly = [&] {
    for (int run = 0; run < kFactor; ++run) LayOut(small);
  };
  bench::Compare(
      "layout-scaling", [&] { LayOut(large); }, small_repeatedly, 15);
}
