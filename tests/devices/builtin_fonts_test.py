"""The built-in fonts, and the outlines that the engine makes of them, as fontTools sees them."""

import math
import subprocess
import unittest

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont
from fontTools.varLib.instancer import instantiateVariableFont

from tests.support import places

FOLDER = places.BIN.parent / "generated/builtin_fonts"
CLOSE, LINE, CURVE, MOVE = 1, 2, 4, 6
# FreeType rounds to 1/4096 em, at several steps.
TOLERANCE = 4 / 4096


class PointListPen(BasePen):
    """Collects [x, y, flags] in ems. BasePen resolves components and raises curves to cubics."""

    def __init__(self, glyphs, em):
        super().__init__(glyphs)
        self.em, self.points, self.start = em, [], None

    def add(self, flags, *points):
        self.points += [[x / self.em, y / self.em, flags] for x, y in points]

    def _moveTo(self, point):
        self.start = point
        self.add(MOVE, point)

    def _lineTo(self, point):
        self.add(LINE, point)

    def _curveToOne(self, *points):
        self.add(CURVE, *points)

    def _closePath(self):
        if self.points[-1][2] == MOVE:  # A lone point is no figure.
            self.points.pop()
            return
        if self._getCurrentPoint() != self.start:
            self.add(LINE, self.start)
        self.points[-1][2] |= CLOSE


def without_empty_lines(points):
    """The two differ on whether a line of no length is worth keeping."""
    kept = []
    for point in points:
        if point[2] & ~CLOSE == LINE and math.dist(point[:2], kept[-1][:2]) < 1 / 4096:
            kept[-1][2] |= point[2] & CLOSE
        else:
            kept.append(point)
    return kept


def engine_outlines(*arguments):
    command = [*places.program("outline_dump"), *map(str, arguments)]
    for line in subprocess.check_output(command, text=True).splitlines():
        numbers = iter(line.split())
        yield [[float(x), float(y), int(flags)] for x, y, flags in zip(numbers, numbers, numbers)]


class BuiltinFonts(unittest.TestCase):
    maxDiff = 0

    def assert_outlines_equal(self, font, outlines):
        glyphs = font.getGlyphSet()
        for name, outline in zip(font.getGlyphOrder(), outlines, strict=True):
            pen = PointListPen(glyphs, font["head"].unitsPerEm)
            glyphs[name].draw(pen)
            ours, theirs = without_empty_lines(outline), without_empty_lines(pen.points)
            self.assertEqual([point[2] for point in ours], [point[2] for point in theirs], name)
            error = max((math.dist(a[:2], b[:2]) for a, b in zip(ours, theirs)), default=0)
            self.assertLess(error, TOLERANCE, name)

    def test_outlines_are_those_of_the_font(self):
        for index in range(16):
            with self.subTest(index):
                self.assert_outlines_equal(TTFont(FOLDER / f"{index}.otf"), engine_outlines(index))

    def test_outlines_at_another_weight_are_those_of_that_instance(self):
        for index, weight in ((14, 560), (15, 250)):
            with self.subTest(index):
                font = TTFont(FOLDER / f"{index}.otf")
                instance = instantiateVariableFont(font, {"wght": weight, "wdth": 100})
                self.assert_outlines_equal(instance, engine_outlines(index, weight))

    def test_fonts_are_renamed_and_keep_their_notices(self):
        for index in range(16):
            with self.subTest(index):
                font = TTFont(FOLDER / f"{index}.otf")
                name = font["name"].getDebugName
                self.assertTrue(all(name(id_).startswith("Velmo") for id_ in (1, 3, 4, 6)))
                self.assertRegex(name(0), "(?i)copyright")
                self.assertRegex(name(13), "Open Font License|Permission is hereby granted")
                sample = {12: "αΩ∑≤∫", 13: "✁✈❤➔①"}.get(index, "Az€ßŁﬁ“")
                self.assertLessEqual(set(map(ord, sample)), font.getBestCmap().keys())


if __name__ == "__main__":
    unittest.main()
