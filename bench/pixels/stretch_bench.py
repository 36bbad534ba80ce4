"""Stretching a 24-bit image against Pillow's resize with the same filter."""

import statistics
from random import Random

from PIL import Image

from bench.support import measure
from tests.pixels.pixel_tool import BILINEAR, largest_difference, noise, stretch

ROUNDS = 5
TOLERANCE = 2


def race(name, image, size, pillow_filter):
    our_times, peer_times = [], []
    for _ in range(ROUNDS):
        ours, seconds = stretch(image, "rgb24", size, BILINEAR)
        our_times.append(seconds)
        peer_times.append(measure.seconds(lambda: image.resize(size, pillow_filter)))
    if largest_difference(ours, image.resize(size, pillow_filter)) > TOLERANCE:
        raise SystemExit(f"wrong result: {name}")
    measure.report(name, statistics.median(our_times), statistics.median(peer_times))


def main():
    image = noise("rgb24", (4000, 3000), Random(1))
    race("stretch-down", image, (1000, 750), Image.BOX)
    race("stretch-up", image, (6000, 4500), Image.BILINEAR)


if __name__ == "__main__":
    main()
