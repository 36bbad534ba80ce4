"""Gives a TrueType font a weight axis and a width axis.

The masters are derived from the one design: weight moves every edge outwards, width scales the
glyph and gives its stems back part of what the scaling took or added.
"""

import math
from typing import NamedTuple

from fontTools.ttLib import newTable
from fontTools.ttLib.tables.TupleVariation import TupleVariation
from fontTools.ttLib.tables.ttProgram import Program

# In percent. The default lies in the middle, so advances are linear along the whole axis.
WIDTHS = (50, 100, 150)

# Keeps the tip of a sharp corner from running away when its edges move.
MIN_MITER_DIVISOR = 0.5


class Master(NamedTuple):
    """One end of an axis. Distances are in ems."""

    axis: str
    end: int
    scale: float = 1.0
    grow_x: float = 0.0  # How far upright edges move outwards.
    grow_y: float = 0.0  # The same for level edges.
    padding: float = 0.0  # Added to both side bearings.


MASTERS = (
    Master("wght", -1, grow_x=-0.014, grow_y=-0.006, padding=-0.007),
    Master("wght", 1, grow_x=0.040, grow_y=0.016, padding=0.034),
    Master("wdth", -1, scale=WIDTHS[0] / 100, grow_x=0.010),
    Master("wdth", 1, scale=WIDTHS[2] / 100, grow_x=-0.010),
)


def outward_normal(start, end):
    """TrueType contours keep the ink on their right."""
    length = math.dist(start, end)
    return (start[1] - end[1]) / length, (end[0] - start[0]) / length


def miter(contour, index):
    """How a point moves when the edges that meet in it move outwards by one unit."""
    point = contour[index]
    others = [other for other in contour[index + 1 :] + contour[:index] if other != point]
    if not others:
        return 0, 0
    x1, y1 = outward_normal(others[-1], point)
    x2, y2 = outward_normal(point, others[0])
    divisor = max(1 + x1 * x2 + y1 * y2, MIN_MITER_DIVISOR)
    return (x1 + x2) / divisor, (y1 + y2) / divisor


def points_with_miters(glyph):
    start = 0
    for end in glyph.endPtsOfContours if glyph.numberOfContours > 0 else ():
        contour = list(glyph.coordinates[start : end + 1])
        yield from ((point, miter(contour, index)) for index, point in enumerate(contour))
        start = end + 1


def variation(master, glyph, points, advance, em):
    stretch = master.scale - 1
    if glyph.isComposite():
        deltas = [(component.x * stretch, 0) for component in glyph.components]
    else:
        deltas = [
            (x * stretch + (dx * master.grow_x + master.padding) * em, dy * master.grow_y * em)
            for (x, _), (dx, dy) in points
        ]
    # Four phantom points follow the outline; the second is the advance.
    deltas += [(0, 0), (advance * stretch + 2 * master.padding * em, 0), (0, 0), (0, 0)]
    region = (min(master.end, 0), master.end, max(master.end, 0))
    return TupleVariation({master.axis: region}, [(round(x), round(y)) for x, y in deltas])


def switch_off_grid_fitting(font):
    """FreeType would run its automatic hinter on a font without any instructions."""
    program = Program()
    program.fromAssembly(
        "PUSHW[] 511 SCANCTRL[] PUSHB[] 4 SCANTYPE[] PUSHB[] 1 1 INSTCTRL[]".split()
    )
    font["prep"] = newTable("prep")
    font["prep"].program = program
    font["maxp"].maxStackElements = 2


def add_axes(builder, weights):
    """`weights` holds the least, the default and the greatest weight."""
    font = builder.font
    em = font["head"].unitsPerEm
    variations = {}
    for name in font.getGlyphOrder():
        glyph = font["glyf"][name]
        points = list(points_with_miters(glyph))
        advance, _ = font["hmtx"][name]
        variations[name] = [variation(master, glyph, points, advance, em) for master in MASTERS]
    builder.setupFvar([("wght", *weights, "Weight"), ("wdth", *WIDTHS, "Width")], instances=[])
    builder.setupGvar(variations)
    switch_off_grid_fitting(font)
