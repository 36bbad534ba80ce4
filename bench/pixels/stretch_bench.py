"""Stretching a 24-bit image against Pillow: its resize with the same filter, and for shrinking by a
whole factor also its reduce, which does only that."""

from random import Random

from PIL import Image

from bench.support import measure
from tests.pixels.pixel_tool import BILINEAR, largest_difference, noise, stretch

ROUNDS = 5
TOLERANCE = 2


def race(name, image, size, peer):
    ours = []

    def run_ours():
        result, seconds = stretch(image, "rgb24", size, BILINEAR)
        ours[:] = [result]
        return seconds

    measure.compare_times(name, run_ours, lambda: measure.seconds(peer), ROUNDS)
    if largest_difference(ours[0], peer()) > TOLERANCE:
        raise SystemExit(f"wrong result: {name}")


def main():
    image = noise("rgb24", (4000, 3000), Random(1))
    quarter = (1000, 750)
    race("stretch-down", image, quarter, lambda: image.resize(quarter, Image.BOX))
    race("stretch-down-reduce", image, quarter, lambda: image.reduce(4))
    large = (6000, 4500)
    race("stretch-up", image, large, lambda: image.resize(large, Image.BILINEAR))


if __name__ == "__main__":
    main()
