"""Smooth shapes in the product's colours, for the scripts that draw icons and banners."""

from PIL import Image, ImageDraw, ImageFont

BRAND = "#1f6fb5"
BRAND_DARK = "#164e80"
BRAND_LIGHT = "#dcecf9"
ACCENT = "#f29d38"
GOOD = "#2e9e5b"
BAD = "#d64541"
INK = "#33404d"
RULE = "#a9b4bf"
PAPER = "#ffffff"

_FONTS = "/usr/share/fonts/truetype/liberation2/LiberationSans-{}.ttf"
_ICON_SIZES = (16, 24, 32, 48, 256)
# Pillow does not smooth edges, so everything is drawn large and then reduced.
_OVERSAMPLING = 8


class Canvas:
    """A picture of width x height pixels whose coordinates run from 0 to `grid` across."""

    def __init__(self, width, height=None, grid=None, background=(255, 255, 255, 0)):
        self._size = (width, height or width)
        self._unit = _OVERSAMPLING * width / (grid or width)
        self._image = Image.new("RGBA", [n * _OVERSAMPLING for n in self._size], background)
        self._draw = ImageDraw.Draw(self._image)

    def _scaled(self, numbers):
        return [round(n * self._unit) for n in numbers]

    def _pen(self, width):
        return max(1, round(width * self._unit))

    def box(self, bounds, fill=None, outline=None, width=1, radius=0):
        corner = round(radius * self._unit)
        self._draw.rounded_rectangle(self._scaled(bounds), corner, fill, outline, self._pen(width))

    def ellipse(self, bounds, fill=None, outline=None, width=1):
        self._draw.ellipse(self._scaled(bounds), fill, outline, self._pen(width))

    def dot(self, x, y, radius, fill):
        self.ellipse((x - radius, y - radius, x + radius, y + radius), fill)

    def arc(self, bounds, start, end, colour, width=1):
        self._draw.arc(self._scaled(bounds), start, end, colour, self._pen(width))

    def line(self, points, colour, width=1):
        """A line through (x, y) points, with round ends and joints."""
        self._draw.line(self._scaled(n for point in points for n in point), colour, self._pen(width))
        for x, y in points:
            self.dot(x, y, width / 2, colour)

    def polygon(self, points, fill=None, outline=None, width=1):
        if fill:
            self._draw.polygon(self._scaled(n for point in points for n in point), fill)
        if outline:
            self.line([*points, points[0]], outline, width)

    def text(self, position, text, size, colour, style="Regular", anchor="mm"):
        font = ImageFont.truetype(_FONTS.format(style), self._pen(size))
        self._draw.text(self._scaled(position), text, colour, font, anchor)

    def gradient(self, start, end, vertical=False):
        """Fills the whole picture."""
        ramp = Image.linear_gradient("L").rotate(0 if vertical else 90).resize(self._image.size)
        self._image.paste(start, (0, 0, *self._image.size))
        self._image.paste(end, mask=ramp)

    def sheet(self, bounds, fold, fill=PAPER, outline=INK, width=1):
        """A sheet of paper with its top right corner turned down."""
        left, top, right, bottom = bounds
        crease = [(right - fold, top), (right, top + fold)]
        self.polygon([(left, top), *crease, (right, bottom), (left, bottom)], fill, outline, width)
        self.line([crease[0], (right - fold, top + fold), crease[1]], outline, width)

    def picture(self):
        return self._image.resize(self._size, Image.BOX)


def save_icon(path, paint, grid=32):
    """Writes a Windows icon in the usual sizes; `paint(canvas)` draws it on a square grid."""
    pictures = []
    for size in _ICON_SIZES:
        canvas = Canvas(size, grid=grid)
        paint(canvas)
        pictures.append(canvas.picture())
    sizes = [picture.size for picture in pictures]
    pictures[-1].save(path, sizes=sizes, append_images=pictures[:-1], bitmap_format="bmp")
