"""Timing and reporting for benchmark scripts."""

import statistics
import time


def seconds(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def report(name, ours, peer, note=None):
    """A note says what the reader of the figure must know to weigh it."""
    line = f"{name} ours={ours:.4f} peer={peer:.4f} ratio={ours / peer:.2f}"
    print(f"{line}  ({note})" if note else line, flush=True)


def compare(name, ours, peer, rounds=5, note=None):
    """Runs each once untimed, then times them in turn, each going first in every other round.

    So neither alone pays for cold caches and first use, a busy machine or what one leaves in the
    cache weighs on both alike, and the medians are reported.
    """
    ours()
    peer()
    our_times, peer_times = [], []
    for round_ in range(rounds):
        if round_ % 2 == 0:
            our_times.append(seconds(ours))
            peer_times.append(seconds(peer))
        else:
            peer_times.append(seconds(peer))
            our_times.append(seconds(ours))
    report(name, statistics.median(our_times), statistics.median(peer_times), note)
