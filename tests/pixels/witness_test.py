"""Stretching is compared with Pillow, and conversion through profiles with transicc.

Usage: witness_test.py PROFILE-FOLDER
"""

import subprocess
import sys
import unittest
from pathlib import Path
from random import Random

from PIL import Image, ImageOps

from tests.pixels.pixel_tool import BICUBIC, BILINEAR, convert, largest_difference, noise, stretch

PROFILES = Path(sys.argv.pop(1))
OPAQUE_KINDS = ("gray", "rgb24", "rgb32", "cmyk")

# Both of our passes truncate where Pillow's round.
TOLERANCE = 2


class Stretching(unittest.TestCase):
    def test_shrinking_averages_areas(self):
        # Pillow's box takes whole pixels only, so it is given each pixel as a block of several.
        for kind in OPAQUE_KINDS:
            for size in ((30, 20), (40, 10), (47, 31), (7, 59)):
                with self.subTest(kind=kind, size=size):
                    image = noise(kind, (120, 60), Random(1))
                    blocks = image.resize((120 * size[0], 60 * size[1]), Image.NEAREST)
                    self.assert_close(stretch(image, kind, size)[0], blocks.resize(size, Image.BOX))

    def test_enlarging_interpolates_and_negative_sizes_mirror(self):
        for kind in OPAQUE_KINDS:
            for width, height in ((80, 60), (97, 131)):
                with self.subTest(kind=kind, width=width):
                    image = noise(kind, (40, 30), Random(2))
                    expected = image.resize((width, height), Image.BILINEAR)
                    for size, turned in (
                        ((width, height), expected),
                        ((-width, height), ImageOps.mirror(expected)),
                        ((width, -height), ImageOps.flip(expected)),
                    ):
                        self.assert_close(stretch(image, kind, size, BILINEAR)[0], turned)

    def test_great_enlargement_repeats_pixels(self):
        image = noise("rgb24", (20, 10), Random(3))
        expected = image.resize((140, 50), Image.NEAREST)
        self.assert_close(stretch(image, "rgb24", expected.size)[0], expected, 0)

    def test_cubic_is_close_on_smooth_images(self):
        # Pillow's kernel has a = -0.5 and ours a = -1, and our taps sum to as much as 258 / 256.
        image = noise("rgb24", (60, 40), Random(4), blur=4)
        expected = image.resize((200, 130), Image.BICUBIC)
        self.assert_close(stretch(image, "rgb24", expected.size, BICUBIC)[0], expected, 8)

    def test_colors_count_by_their_alpha(self):
        image = noise("argb", (60, 40), Random(5))
        for size, method in (((30, 20), Image.BOX), ((130, 90), Image.BILINEAR)):
            ours = stretch(image, "argb", size, BILINEAR)[0]
            self.assert_close(ours.convert("RGBa"), image.convert("RGBa").resize(size, method), 3)

    def assert_close(self, ours, theirs, tolerance=TOLERANCE):
        self.assertLessEqual(largest_difference(ours, theirs), tolerance)


def colors(image):
    """The pixels as tuples, without alpha."""
    bands = image.split()[:3] if image.mode == "RGBA" else image.split()
    return list(zip(*(band.getdata() for band in bands)))


def transicc(pixels, source_profile, dest_profile):
    def unit(color):  # transicc has inks in per cent.
        return 100 / 255 if len(color) == 4 else 1

    lines = (" ".join(str(value * unit(color)) for value in color) + "\n" for color in pixels)
    command = ["transicc", "-n", "-t0", f"-i{source_profile}", f"-o{dest_profile}"]
    output = subprocess.run(command, input="".join(lines), capture_output=True, text=True, check=True)
    results = (line.split() for line in output.stdout.splitlines())
    return [[float(value) / unit(color) for value in color] for color in results if color]


class Profiles(unittest.TestCase):
    def test_conversions_agree_with_transicc(self):
        # transicc works in floats, and a transform of bytes through a table sampled from that. The
        # table is within a level on average, and further off at the edge of a gamut.
        cases = (
            ("rgb24", "a98.icc", "rgb32", "srgb.icc"),
            ("argb", "srgb.icc", "argb", "a98.icc"),
            ("rgb32", "srgb.icc", "cmyk", "default_cmyk.icc"),
            ("cmyk", "default_cmyk.icc", "rgb24", "srgb.icc"),
            ("argb", "srgb.icc", "gray", "default_gray.icc"),
        )
        for kind, source_profile, new_kind, dest_profile in cases:
            with self.subTest(source=kind, dest=new_kind):
                image = noise(kind, (20, 20), Random(6))
                profiles = PROFILES / source_profile, PROFILES / dest_profile
                ours = colors(convert(image, kind, new_kind, *profiles))
                theirs = transicc(colors(image), *profiles)
                errors = [
                    max(abs(a - b) for a, b in zip(mine, other, strict=True))
                    for mine, other in zip(ours, theirs, strict=True)
                ]
                self.assertLess(max(errors), 12)
                self.assertLess(sum(errors) / len(errors), 1)


if __name__ == "__main__":
    unittest.main()
