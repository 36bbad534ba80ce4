"""Writes the 9 x 9 x 9 x 9 table behind KW_CmykToRgb as a C++ initialiser list.

The model is four halftoned filters on white paper. A dot covers a little more than its nominal
area, passes the light of its solid colour, and is placed independently of the other inks' dots,
so each channel is a product of four smooth factors.
"""

import itertools
import math
import pathlib
import sys

NODES_PER_AXIS = 9
WHITE = 255
# The sRGB colour of each ink printed solid: cyan, magenta, yellow, black.
SOLID_INKS = ((0, 174, 239), (234, 0, 136), (255, 240, 0), (35, 31, 32))
# The extra area covered by a 50 % tint.
DOT_GAIN = 0.08


def coverage(node):
    nominal = node / (NODES_PER_AXIS - 1)
    return nominal + 4 * DOT_GAIN * nominal * (1 - nominal)


def channel_value(nodes, channel):
    passed = (
        1 - coverage(node) * (1 - solid[channel] / WHITE) for node, solid in zip(nodes, SOLID_INKS)
    )
    return round(WHITE * math.prod(passed))


def main(output):
    rows = (
        "{%d, %d, %d},\n" % tuple(channel_value(nodes, channel) for channel in range(3))
        for nodes in itertools.product(range(NODES_PER_AXIS), repeat=len(SOLID_INKS))
    )
    pathlib.Path(output).write_text("".join(rows))


if __name__ == "__main__":
    main(sys.argv[1])
