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
    """Times the two as `compare_times` does."""
    compare_times(name, lambda: seconds(ours), lambda: seconds(peer), rounds, note)


def compare_times(name, ours, peer, rounds=5, note=None):
    """Runs each once untimed, then in turn, each going first in every other round.

    Each returns the seconds its work took, which lets work timed inside a process of its own leave
    out the start of that process. Neither alone pays for cold caches and first use, a busy machine
    or what one leaves in the cache weighs on both alike, and the medians are reported.
    """
    ours()
    peer()
    our_times, peer_times = [], []
    for round_ in range(rounds):
        if round_ % 2 == 0:
            our_times.append(ours())
            peer_times.append(peer())
        else:
            peer_times.append(peer())
            our_times.append(ours())
    report(name, statistics.median(our_times), statistics.median(peer_times), note)
