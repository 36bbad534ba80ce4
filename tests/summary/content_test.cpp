// The text of content streams.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "plugins/summary/content_text.h"

namespace summary {
namespace {

TEST(ContentText, NumbersAreShortAndAlwaysValidPdf) {
  constexpr float kInfinite = std::numeric_limits<float>::infinity();
  // At most four decimals are kept, so 0.00004 becomes 0 and 0.98039 becomes 0.9804. PDF has no
  // notation for infinity or for the NaN that the subtraction gives; both become 0.
  EXPECT_EQ(Operands({0.00004f, 12.25f, -3, 100, 0.98039f, kInfinite, kInfinite - kInfinite}),
            "0 12.25 -3 100 0.9804 0 0");
  EXPECT_EQ(FormatTextNumber(731.23456f), "731.235");
  EXPECT_EQ(FormatTextNumber(0.0000076f), "0");
  EXPECT_EQ(FormatTextNumber(2500000), "2500000");
}

TEST(ContentText, RecolouringReplacesWholeOperatorsOfOneColourSpace) {
  struct Case {
    std::vector<float> color;
    std::string_view content, recolored;
  };
  // The number of components picks the operators: one for g and G, three for rg and RG, four for k
  // and K; two match none. What looks like an operator inside a string, a comment or inline image
  // data stays, even if the string is never closed.
  for (const Case& c : {
           Case{{1, 0, 0}, "1 w 0 0 .5 rg\n0\t1 0 RG 0 g", "1 w 1 0 0 rg\n1 0 0 RG 0 g"},
           Case{{0.5}, "/GS0 gs 0 g/G0 Do 0 0 1 rg", "/GS0 gs 0.5 g/G0 Do 0 0 1 rg"},
           Case{{0, 1, 0, 0}, "0 0 0 1 k 1 1 1 1 K", "0 1 0 0 k 0 1 0 0 K"},
           Case{{1}, "(\\) (0) 0 g) Tj % 0 g\n0 g", "(\\) (0) 0 g) Tj % 0 g\n1 g"},
           Case{{1}, "BI /W 4 ID 0 g( EI 0 g", "BI /W 4 ID 0 g( EI 1 g"},
           Case{{1}, "g (0 g\\", "g (0 g\\"},
           Case{{1, 0}, "0 0 1 rg 0 g", "0 0 1 rg 0 g"},
       }) {
    EXPECT_EQ(RecolorContent(c.content, c.color), c.recolored);
  }
}

}  // namespace
}  // namespace summary
