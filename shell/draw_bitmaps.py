"""Usage: draw_bitmaps.py FOLDER. Draws the pictures of the two menu entries."""

import sys
from pathlib import Path

from art.canvas import ACCENT, BRAND, BRAND_LIGHT, PAPER, Canvas


def convert(canvas):
    canvas.sheet((4.5, 0.5, 14.5, 15.5), 4, BRAND_LIGHT, BRAND)
    canvas.polygon([(0, 8), (6, 8), (6, 5), (11.5, 9.5), (6, 14), (6, 11), (0, 11)], ACCENT)


def combine(canvas):
    canvas.sheet((0.5, 0.5, 9.5, 11.5), 3, PAPER, BRAND)
    canvas.sheet((4.5, 3.5, 15.5, 15.5), 3, BRAND_LIGHT, BRAND)
    canvas.box((7, 9, 13, 11), ACCENT)
    canvas.box((9, 7, 11, 13), ACCENT)


if __name__ == "__main__":
    for paint in (convert, combine):
        canvas = Canvas(16, background=PAPER)
        paint(canvas)
        canvas.picture().convert("RGB").save(Path(sys.argv[1], f"{paint.__name__}.bmp"))
