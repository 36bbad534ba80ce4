"""Runs the real Notewise library in the stand-in editor."""

from tests.support import places, wine

LAYOUTS = (
    "connector lines, separate pages",
    "connector lines, single pages",
    "comments only",
    "sequence numbers, separate pages",
    "sequence numbers, single pages",
)
SORT_KEYS = ("author", "date", "page", "type")
DEFAULT_LAYOUT = 3
DEFAULT_SORT_KEY = 2


class NoSummary(Exception):
    """Its text says why, in words for the user."""


def summarize(source, summary, layout=DEFAULT_LAYOUT, sort=DEFAULT_SORT_KEY):
    paths = map(wine.windows_path, (source, summary))
    result = wine.run(places.BIN / "summarize.exe", *paths, layout, sort, timeout=None)
    if result.returncode != 0:
        raise NoSummary(result.stderr.strip() or f"the editor ended with {result.returncode}")
