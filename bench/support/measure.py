"""Timing and reporting for benchmark scripts."""

import statistics
import time


def seconds(work):
    start = time.perf_counter()
    work()
    return time.perf_counter() - start


def report(name, ours, peer):
    print(f"{name} ours={ours:.4f} peer={peer:.4f} ratio={ours / peer:.2f}", flush=True)


def compare(name, ours, peer, rounds=5):
    """Runs the two in turn, so that a busy machine slows both alike, and reports their medians."""
    our_times, peer_times = zip(*((seconds(ours), seconds(peer)) for _ in range(rounds)))
    report(name, statistics.median(our_times), statistics.median(peer_times))
