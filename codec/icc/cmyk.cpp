#include "codec/icc/cmyk.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNodesPerAxis = 9;
constexpr int kNodeSpacing = 32;
constexpr int kFractionBits = 8;

struct Node {
  uint8_t r, g, b;
};

// Cyan is the slowest axis and black the fastest.
constexpr Node kCmykTable[] = {
#include "codec/cmyk_table.inc"
};
static_assert(std::size(kCmykTable) ==
              kNodesPerAxis * kNodesPerAxis * kNodesPerAxis * kNodesPerAxis);

// Where one ink's value lies on its axis.
struct Axis {
  Axis(int value, int stride) {
    const int node = (value + kNodeSpacing / 2) / kNodeSpacing;
    const int distance = value - node * kNodeSpacing;
    offset = node * stride;
    to_neighbour = distance < 0 ? -stride : stride;
    weight = (distance < 0 ? -distance : distance) * ((1 << kFractionBits) / kNodeSpacing);
  }

  int offset;        // Of the nearest node.
  int to_neighbour;  // From there to the node on the value's other side.
  int weight;        // The neighbour's share, in 256ths.
};

}  // namespace

void KW_CmykToRgb(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r, uint8_t* g, uint8_t* b) {
  const Axis axes[] = {{c, kNodesPerAxis * kNodesPerAxis * kNodesPerAxis},
                       {m, kNodesPerAxis * kNodesPerAxis},
                       {y, kNodesPerAxis},
                       {k, 1}};
  const Node* node = kCmykTable;
  for (const Axis& axis : axes) node += axis.offset;

  const auto interpolate = [&](uint8_t Node::*channel) {
    const int nearest = node->*channel;
    int sum = nearest << kFractionBits;
    for (const Axis& axis : axes) sum += (node[axis.to_neighbour].*channel - nearest) * axis.weight;
    return static_cast<uint8_t>(std::clamp(sum >> kFractionBits, 0, 255));
  };
  const Node result = {interpolate(&Node::r), interpolate(&Node::g), interpolate(&Node::b)};
  *r = result.r;
  *g = result.g;
  *b = result.b;
}
