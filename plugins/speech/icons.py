"""Usage: icons.py FOLDER

Draws the toolbar and ribbon icons, each as <resource number>.png, on a grid of 16 by 16.
"""

import sys
from functools import partial
from pathlib import Path

from art.canvas import ACCENT, BAD, BRAND, GOOD, INK, PAPER, RULE, Canvas


def speaker(canvas, x, y, size, colour):
    """A loudspeaker `size` high whose back is at x."""
    outline = [(0, -0.2), (0.25, -0.2), (0.6, -0.5), (0.6, 0.5), (0.25, 0.2), (0, 0.2)]
    canvas.polygon([(x + dx * size, y + dy * size) for dx, dy in outline], colour)


def wave(canvas, x, y, radius, colour, width):
    canvas.arc((x - radius, y - radius, x + radius, y + radius), -48, 48, colour, width)


def page(canvas):
    canvas.sheet((1.5, 0.5, 11.5, 13.5), 3)
    for y, right in ((4, 7), (6, 9), (8, 7), (10, 6)):
        canvas.box((3, y, right, y + 0.9), RULE)


def document(canvas):
    canvas.box((4, 0, 14, 11), PAPER, INK)
    canvas.sheet((1.5, 2.5, 11.5, 14.5), 3)
    for y, right in ((6, 7), (8, 7), (10, 6)):
        canvas.box((3, y, right, y + 0.9), RULE)


def badge(canvas, colour):
    canvas.dot(11, 11, 5, colour)


def speaking(canvas):
    badge(canvas, BRAND)
    speaker(canvas, 7.8, 11, 6, PAPER)
    wave(canvas, 11.2, 11, 3, PAPER, 1)


def pausing(canvas):
    badge(canvas, ACCENT)
    for left in (8.7, 11.7):
        canvas.box((left, 8.4, left + 1.6, 13.6), PAPER)


def resuming(canvas):
    badge(canvas, GOOD)
    canvas.polygon([(9.2, 8), (14.2, 11), (9.2, 14)], PAPER)


def badged(paper, action):
    def paint(canvas):
        paper(canvas)
        action(canvas)

    return paint


def read(canvas):
    speaker(canvas, 1, 8, 12, BRAND)
    for radius in (4.2, 7):
        wave(canvas, 8, 8, radius, ACCENT, 1.4)


def stop(canvas):
    canvas.dot(8, 8, 7, BAD)
    canvas.box((5, 5, 11, 11), PAPER, radius=0.6)


def rate(canvas, direction):
    for start in (-6, 0.5):
        corners = [(start, 3), (start + 6.5, 8), (start, 13)]
        canvas.polygon([(8 + direction * x, y) for x, y in corners], BRAND)


def volume(canvas, louder):
    speaker(canvas, 1, 8, 12, BRAND)
    canvas.box((10, 7, 16, 9), INK)
    if louder:
        canvas.box((12, 5, 14, 11), INK)


# How to paint each icon, and the resource number of each size that it comes in.
ICONS = [
    (badged(page, speaking), {16: 20078, 24: 20004, 32: 20079}),
    (badged(page, pausing), {16: 20080, 24: 20006}),
    (badged(page, resuming), {16: 20082, 24: 20008}),
    (badged(document, speaking), {16: 20092, 24: 20005, 32: 20093}),
    (badged(document, pausing), {16: 20074, 24: 20007}),
    (badged(document, resuming), {16: 20076, 24: 20009}),
    (stop, {16: 20086, 24: 20010, 32: 20087}),
    (partial(rate, direction=1), {16: 20072, 24: 20011, 32: 20073}),
    (partial(rate, direction=-1), {16: 20070, 24: 20012, 32: 20071}),
    (partial(volume, louder=True), {16: 20090, 32: 20091}),
    (partial(volume, louder=False), {16: 20088, 32: 20089}),
    (read, {16: 20084, 32: 20085}),
]


def main(folder):
    for paint, numbers in ICONS:
        for size, number in numbers.items():
            canvas = Canvas(size, grid=16)
            paint(canvas)
            canvas.picture().save(folder / f"{number}.png")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
