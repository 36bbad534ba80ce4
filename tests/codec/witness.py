"""What the codec tests that ask other programs have in common."""

import io
import subprocess
import unittest
from pathlib import Path

import numpy
from PIL import Image

from tests.support import places

SAMPLES = places.BIN.parent / "generated/codec_samples"
PROFILES = Path("/usr/share/color/icc/ghostscript")


def run(*command, stdin=b""):
    """The output of a program that must succeed."""
    result = subprocess.run(list(map(str, command)), input=stdin, capture_output=True, timeout=120)
    if result.returncode:
        raise AssertionError(f"{command} failed: {result.stderr.decode(errors='replace')}")
    return result.stdout


def parse_pams(data):
    """The images of a PAM stream as arrays of rows, columns and 8-bit samples."""
    images = []
    while data:
        header, data = data.split(b"ENDHDR\n", 1)
        fields = dict(line.split(b" ", 1) for line in header.splitlines()[1:])
        shape = tuple(int(fields[name]) for name in (b"HEIGHT", b"WIDTH", b"DEPTH"))
        size = shape[0] * shape[1] * shape[2]
        images.append(numpy.frombuffer(data[:size], numpy.uint8).reshape(shape))
        data = data[size:]
    return images


def from_netpbm(data):
    """Any netpbm image as such an array."""
    return parse_pams(run("pamtopam", stdin=run("pamdepth", "255", stdin=data)))[0]


def from_pillow(source, mode):
    image = Image.open(io.BytesIO(source) if isinstance(source, bytes) else source)
    return numpy.atleast_3d(numpy.array(image.convert(mode)))


def tiff_tags(data):
    return Image.open(io.BytesIO(data)).tag_v2


def transicc(values, *options):
    """Converts rows of colour values, without precalculation."""
    lines = "".join(" ".join(map(str, color)) + "\n" for color in values).encode()
    numbers = run("transicc", "-n", "-c0", *options, stdin=lines).split()
    return numpy.array(numbers, float).reshape(len(values), -1)


def as_rgba(pixels):
    """Gray or RGB, with or without alpha, as RGBA."""
    depth = pixels.shape[2]
    colors = pixels[..., [0, 1, 2] if depth >= 3 else [0, 0, 0]]
    alpha = pixels[..., -1] if depth % 2 == 0 else numpy.full(pixels.shape[:2], 255, numpy.uint8)
    return numpy.dstack([colors, alpha])


class Refused(Exception):
    """imagetool's message for input that it does not take."""


class WitnessTest(unittest.TestCase):
    def setUp(self):
        self.folder = places.scratch_folder(self)

    def file(self, name, data):
        path = self.folder / name
        path.write_bytes(data)
        return path

    def imagetool(self, command, source, **settings):
        """Runs a command on a file or on bytes. Anything but success or a clean refusal fails."""
        source = self.file("input", source) if isinstance(source, bytes) else source
        output = self.folder / "output"
        arguments = [command, source, output, *(f"{k}={v}" for k, v in settings.items())]
        result = subprocess.run(
            [*places.program("imagetool"), *arguments], capture_output=True, text=True, timeout=120
        )
        if result.returncode == 1 and len(result.stderr.splitlines()) == 1:
            raise Refused(result.stderr)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        return output.read_bytes()

    def decode(self, source, **settings):
        (image,) = parse_pams(self.imagetool("decode", source, **settings))
        return image

    def assert_pixels(self, actual, expected, within=0):
        self.assertEqual(actual.shape, expected.shape)
        self.assertLessEqual(numpy.abs(actual.astype(int) - expected.astype(int)).max(), within)
