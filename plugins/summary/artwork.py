"""artwork.py FOLDER: draws Notewise's command icons, comment-type icons and layout previews."""

import sys
from pathlib import Path

from art.canvas import ACCENT, BAD, BRAND, BRAND_LIGHT, GOOD, INK, PAPER, RULE, Canvas

NOTE = "#ffd94a"
NOTE_EDGE = "#b98a00"
BADGE = "#fafadc"
DESK = "#e9eef3"

TYPE_ICON_SIZE = 12
# More than the dialog's picture control needs; the control shows the middle.
PREVIEW_SIZE = (240, 180)
SHEET_WIDTH, SHEET_HEIGHT = 72, 96


def bubble(canvas, left, top, right, bottom, edge=1):
    """A speech bubble with two lines of text, and a tail below its lower left corner."""
    width, height = right - left, bottom - top
    foot = left + width * 0.22
    tail = [
        (foot, bottom - edge),
        (foot, bottom + height * 0.3),
        (foot + width * 0.3, bottom - edge),
    ]
    canvas.polygon(tail, NOTE_EDGE)
    canvas.box((left, top, right, bottom), NOTE, NOTE_EDGE, edge, radius=2 * edge)
    for depth, length in ((1 / 3, 0.75), (5 / 9, 0.58)):
        y = top + round(height * depth)
        canvas.box((left + width * 0.25, y, left + width * length, y + edge * 0.9), NOTE_EDGE)


def command_large(canvas):
    canvas.sheet((7.5, 1.5, 28.5, 30.5), fold=6)
    for y in (18, 22, 26):
        canvas.box((11, y - 1, 13, y + 1), ACCENT)
        canvas.box((15, y - 1, 25, y + 0.4), BRAND)
    bubble(canvas, 1, 3, 18, 13)


def command_small(canvas):
    canvas.sheet((4.5, 0.5, 14.5, 15.5), fold=3)
    for y in (10, 12):
        canvas.box((7, y, 13, y + 0.9), BRAND)
    bubble(canvas, 0, 1, 10, 8)


def letter(canvas, colour=INK):
    """A capital T whose strokes lie on whole pixels."""
    canvas.box((2, 1, 9.9, 2.9), colour)
    canvas.box((5, 1, 6.9, 8.9), colour)


def free_text(canvas):
    canvas.box((0, 0, 11.9, 11.9), PAPER, BRAND)
    canvas.box((3, 3, 8.9, 3.9), BRAND)
    canvas.box((5, 3, 6.9, 8.9), BRAND)


def highlight(canvas):
    canvas.box((0, 0, 11.9, 10.9), NOTE, radius=1.5)
    canvas.box((3, 2, 8.9, 3.9), INK)
    canvas.box((5, 2, 6.9, 8.9), INK)


def underline(canvas):
    letter(canvas)
    canvas.box((0, 10, 11.9, 11.9), GOOD)


def squiggly(canvas):
    letter(canvas)
    canvas.line([(0.5 + 1.83 * i, 11.3 - 1.8 * (i % 2)) for i in range(7)], BAD, 1.1)


def strikeout(canvas):
    letter(canvas)
    canvas.box((5, 8, 6.9, 10.9), INK)
    canvas.box((0, 5, 11.9, 6.9), BAD)


def stamp(canvas):
    canvas.dot(6, 2.6, 2.5, BRAND)
    canvas.box((5, 3, 6.9, 7), BRAND)
    canvas.box((1, 6, 10.9, 8.9), BRAND, radius=1)
    canvas.box((1, 10, 10.9, 11.4), BAD)


def attachment(canvas):
    canvas.arc((3, 0, 8.9, 6), 180, 360, INK)
    canvas.arc((3, 7.9, 6.9, 11.9), 0, 180, INK)
    for x, top, bottom in ((3, 3, 10), (8, 3, 9), (6, 3, 10)):
        canvas.box((x, top, x + 0.9, bottom), INK)


TYPE_ICONS = {
    "text": lambda canvas: bubble(canvas, 0, 0, 11.9, 8.9),
    "free_text": free_text,
    "line": lambda canvas: canvas.line([(1.5, 10.5), (10.5, 1.5)], BAD, 1.7),
    "square": lambda canvas: canvas.box((1, 1, 10.9, 10.9), outline=BAD, width=1.5),
    "circle": lambda canvas: canvas.ellipse((0.5, 0.5, 11.4, 11.4), outline=BAD, width=1.5),
    "polygon": lambda canvas: canvas.polygon(
        [(6, 1), (11, 4.8), (9.1, 10.7), (2.9, 10.7), (1, 4.8)], outline=BAD, width=1.4
    ),
    "polyline": lambda canvas: canvas.line([(1, 10), (4, 3), (7.5, 8.5), (11, 1.5)], BAD, 1.4),
    "highlight": highlight,
    "underline": underline,
    "squiggly": squiggly,
    "strikeout": strikeout,
    "stamp": stamp,
    "caret": lambda canvas: canvas.polygon(
        [(6, 1), (7.6, 6.5), (11.5, 11), (6, 8.6), (0.5, 11), (4.4, 6.5)], BRAND
    ),
    "ink": lambda canvas: canvas.line(
        [
            (1, 6),
            (3, 2.5),
            (5, 1.5),
            (5.5, 3.5),
            (3.5, 8.5),
            (4.5, 10),
            (7, 7),
            (8.5, 6.5),
            (8.5, 9.5),
            (11, 9),
        ],
        BRAND,
        1.4,
    ),
    "attachment": attachment,
}


class Preview:
    """Sheets of paper lying in the middle of a desk."""

    # Where the three comments lie on the page, and where their entries start.
    ANCHORS = ((50, 23), (30, 47), (56, 71))
    ENTRIES = ((9, 22), (9, 46), (9, 70))

    def __init__(self):
        self.canvas = Canvas(*PREVIEW_SIZE, background=DESK)
        self.top = (PREVIEW_SIZE[1] - SHEET_HEIGHT) // 2

    def sheet(self, left, width=SHEET_WIDTH):
        bounds = (left, self.top, left + width, self.top + SHEET_HEIGHT)
        self.canvas.box([edge + 2 for edge in bounds], RULE)
        self.canvas.box(bounds, PAPER, INK)

    def bar(self, x, y, length, colour, weight=2):
        self.canvas.box((x, self.top + y, x + length, self.top + y + weight - 0.1), colour)

    def document(self, left):
        self.bar(left + 9, 10, 34, INK, 3)
        self.canvas.box((left + 9, self.top + 40, left + 31, self.top + 58), BRAND_LIGHT)
        for y in (23, 71):
            self.bar(left + 24, y - 1, 28, NOTE, 4)
        for y in range(23, 88, 6):
            indent = 35 if 38 < y < 60 else 9
            self.bar(left + indent, y, 63 - indent, RULE)

    def comments(self, left):
        self.bar(left + 9, 10, 54, INK, 3)
        for x, y in self.ENTRIES:
            self.bar(left + x, y, 5, ACCENT, 5)
            self.bar(left + x + 8, y, 40, BRAND, 3)
            self.bar(left + x + 8, y + 7, 46, RULE)
            self.bar(left + x + 8, y + 12, 30, RULE)

    def lines(self, document, comments):
        for (x, y), (entry_x, entry_y) in zip(self.ANCHORS, self.ENTRIES):
            start = (document + x, self.top + y + 1)
            self.canvas.line([start, (comments + entry_x, self.top + entry_y + 5)], BAD, 1.2)
            self.canvas.dot(*start, 1.8, BAD)

    def numbers(self, document, comments):
        for left, points, shift in ((document, self.ANCHORS, -5), (comments, self.ENTRIES, -4)):
            for number, (x, y) in enumerate(points, 1):
                x, y = left + x - 3, self.top + y + shift
                self.canvas.box((x, y, x + 9, y + 11), BADGE, INK)
                self.canvas.text((x + 4.6, y + 5.8), str(number), 9, INK, "Bold")


def facing_layout(gap, guides):
    preview = Preview()
    document = (PREVIEW_SIZE[0] - gap) // 2 - SHEET_WIDTH
    comments = document + SHEET_WIDTH + gap
    if gap:
        preview.sheet(document)
        preview.sheet(comments)
    else:
        preview.sheet(document, 2 * SHEET_WIDTH)
    preview.document(document)
    preview.comments(comments)
    guides(preview, document, comments)
    return preview


def comments_only():
    preview = Preview()
    left = (PREVIEW_SIZE[0] - SHEET_WIDTH) // 2
    preview.sheet(left)
    preview.comments(left)
    return preview


def save_icon(path, size, paint):
    canvas = Canvas(size)
    paint(canvas)
    canvas.picture().save(path)


def main(folder):
    save_icon(folder / "command_large.png", 32, command_large)
    save_icon(folder / "command_small.png", 16, command_small)
    for name, paint in TYPE_ICONS.items():
        save_icon(folder / f"{name}.png", TYPE_ICON_SIZE, paint)
    previews = {
        "lines_separate": facing_layout(8, Preview.lines),
        "lines_single": facing_layout(0, Preview.lines),
        "comments_only": comments_only(),
        "numbers_separate": facing_layout(8, Preview.numbers),
        "numbers_single": facing_layout(0, Preview.numbers),
    }
    for name, preview in previews.items():
        preview.canvas.picture().convert("RGB").save(folder / f"{name}.bmp")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
