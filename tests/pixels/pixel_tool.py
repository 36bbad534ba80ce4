"""Runs pixel_tool on Pillow images."""

import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageChops, ImageFilter

from tests.support import places

BILINEAR = 0x20
BICUBIC = 0x80

# For each kind of image: its format code, its Pillow mode, and the order of its bytes.
FORMATS = {
    "gray": (0x108, "L", "L"),
    "rgb24": (0x018, "RGB", "BGR"),
    "rgb32": (0x020, "RGB", "BGRX"),
    "argb": (0x220, "RGBA", "BGRA"),
    "cmyk": (0x420, "CMYK", "CMYK"),
}


def _run(image, kind, result_size, result_kind, command):
    code, _, order = FORMATS[kind]
    _, result_mode, result_order = FORMATS[result_kind]
    with tempfile.TemporaryDirectory(prefix="tesselo-") as folder:
        source, result = Path(folder, "source"), Path(folder, "result")
        source.write_bytes(image.tobytes("raw", order))
        arguments = [source, result, code, *image.size, *command]
        seconds = subprocess.check_output([*places.program("pixel_tool"), *map(str, arguments)])
        pixels = result.read_bytes()
    return Image.frombytes(result_mode, result_size, pixels, "raw", result_order), float(seconds)


def stretch(image, kind, size, flags=0):
    """The stretched image, and the seconds it took."""
    return _run(image, kind, tuple(map(abs, size)), kind, ["stretch", *size, flags])


def convert(image, kind, new_kind, source_profile, dest_profile):
    command = ["convert", FORMATS[new_kind][0], source_profile, dest_profile]
    return _run(image, kind, image.size, new_kind, command)[0]


def noise(kind, size, random, blur=0):
    """Random pixels, blurred by that radius and spread over the whole range again."""
    mode = FORMATS[kind][1]
    bands = []
    for _ in range(Image.getmodebands(mode)):
        band = Image.frombytes("L", size, random.randbytes(size[0] * size[1]))
        if blur:
            band = band.filter(ImageFilter.GaussianBlur(blur))
            low, high = band.getextrema()
            band = band.point([(level - low) * 255 // (high - low) for level in range(256)])
        bands.append(band)
    return Image.merge(mode, bands)


def largest_difference(first, second):
    return max(band.getextrema()[1] for band in ImageChops.difference(first, second).split())
