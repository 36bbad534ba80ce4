"""Usage: draw_pictures.py FOLDER. Draws the viewer's banner, side image and icon."""

import sys
from pathlib import Path

from art.canvas import BRAND, BRAND_DARK, BRAND_LIGHT, GOOD, PAPER, RULE, Canvas, save_icon


def draw_agreement(canvas, x=0, y=0, stroke=1.5):
    """A written sheet with a tick, in the 32 x 32 square at (x, y)."""
    canvas.sheet((x + 5, y + 2, x + 25, y + 29), 6, PAPER, BRAND, stroke)
    for row, length in enumerate((7, 12, 12, 7)):
        height = y + 9 + 4.5 * row
        canvas.line([(x + 9, height), (x + 9 + length, height)], RULE, stroke)
    canvas.dot(x + 24, y + 24.5, 6.5, GOOD)
    canvas.line([(x + 21, y + 24.7), (x + 23.2, y + 27), (x + 27.2, y + 22.3)], PAPER, 1.5)


def banner():
    canvas = Canvas(723, 49)
    canvas.gradient(BRAND_DARK, BRAND)
    return canvas.picture()


def side_image():
    canvas = Canvas(153, 206, grid=44)
    canvas.box((0, 0, 43.9, 59.1), BRAND_LIGHT, radius=2)
    draw_agreement(canvas, 5.5, 7, stroke=0.8)
    canvas.text((22, 47.5), "TesseloPDF", 5.6, BRAND_DARK, "Bold")
    return canvas.picture()


if __name__ == "__main__":
    folder = Path(sys.argv[1])
    banner().save(folder / "banner.png")
    side_image().save(folder / "side.png")
    save_icon(folder / "viewer.ico", draw_agreement)
