"""Summarises the comments of a PDF file with Notewise; without files, those of a sample."""

import argparse
import sys
from pathlib import Path

from testbed.summary import notewise, sample
from tests.support import places

SAMPLE_LAYOUT = 4  # Shows a page and its comments at one glance.


def add_choice(parser, option, names):
    listed = "; ".join(f"{number}: {name}" for number, name in enumerate(names))
    parser.add_argument(option, type=int, choices=range(len(names)), help=listed)


def is_same_file(one, other):
    try:
        return one.samefile(other)
    except OSError:
        return False


def parse_arguments():
    parser = argparse.ArgumentParser(prog="scripts/run summary", description=__doc__)
    parser.add_argument("source", metavar="IN.pdf", type=Path, nargs="?")
    parser.add_argument("summary", metavar="OUT.pdf", type=Path, nargs="?")
    add_choice(parser, "--layout", notewise.LAYOUTS)
    add_choice(parser, "--sort", notewise.SORT_KEYS)
    parser.set_defaults(sort=notewise.DEFAULT_SORT_KEY)
    arguments = parser.parse_args()
    if arguments.source and not arguments.summary:
        parser.error("OUT.pdf is missing")
    if arguments.source and is_same_file(arguments.source, arguments.summary):
        parser.error("the summary would replace the file that it summarises")
    if arguments.layout is None:
        arguments.layout = notewise.DEFAULT_LAYOUT if arguments.source else SAMPLE_LAYOUT
    return arguments


def write_sample():
    folder = places.ROOT / "build/sample"
    folder.mkdir(exist_ok=True)
    source = folder / "footbridge.pdf"
    sample.document().save(source)
    print(f"The sample document is {source}")
    return source, folder / "footbridge-summary.pdf"


def main():
    arguments = parse_arguments()
    source, summary = (arguments.source, arguments.summary) if arguments.source else write_sample()
    try:
        notewise.summarize(source, summary, arguments.layout, arguments.sort)
    except notewise.NoSummary as reason:
        sys.exit(f"No summary of {source}: {reason}")
    print(f"The summary is {summary.resolve()}")


if __name__ == "__main__":
    main()
