"""Stretching a 24-bit image against Pillow's resize with the same filter."""

from random import Random

from PIL import Image

from bench.support import measure
from tests.pixels.pixel_tool import BILINEAR, largest_difference, noise, stretch

ROUNDS = 5
TOLERANCE = 2


def race(name, image, size, pillow_filter):
    ours = []

    def run_ours():
        result, seconds = stretch(image, "rgb24", size, BILINEAR)
        ours[:] = [result]
        return seconds

    def run_peer():
        return measure.seconds(lambda: image.resize(size, pillow_filter))

    measure.compare_times(name, run_ours, run_peer, ROUNDS)
    if largest_difference(ours[0], image.resize(size, pillow_filter)) > TOLERANCE:
        raise SystemExit(f"wrong result: {name}")


def main():
    image = noise("rgb24", (4000, 3000), Random(1))
    race("stretch-down", image, (1000, 750), Image.BOX)
    race("stretch-up", image, (6000, 4500), Image.BILINEAR)


if __name__ == "__main__":
    main()
