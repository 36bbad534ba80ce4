"""Runs the real Notewise library in the stand-in editor."""

import re
import tempfile
from pathlib import Path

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
# With the bytes that are not UTF-8, as Python reads them.
NOT_IN_WINDOWS_NAMES = re.compile(r'[\x00-\x1f<>:"\\|?*\udc80-\udcff]|[. ]$')


class NoSummary(Exception):
    """Its text says why, in words for the user."""


def run_editor(source, summary, layout, sort):
    paths = map(wine.windows_path, (source, summary))
    result = wine.run(places.BIN / "summarize.exe", *paths, layout, sort, timeout=None)
    if result.returncode != 0:
        raise NoSummary(result.stderr.strip() or f"the editor ended with {result.returncode}")


def summarize(source, summary, layout=DEFAULT_LAYOUT, sort=DEFAULT_SORT_KEY):
    """The editor sees only copies: to Windows "A.pdf" is "a.pdf", and "12:30.pdf" is no name."""
    try:
        with tempfile.TemporaryDirectory() as inbox, tempfile.TemporaryDirectory() as outbox:
            opened = Path(inbox, NOT_IN_WINDOWS_NAMES.sub("_", source.name))
            made = Path(outbox, "summary.pdf")
            opened.write_bytes(source.read_bytes())
            run_editor(opened, made, layout, sort)
            summary.write_bytes(made.read_bytes())
    except OSError as error:
        raise NoSummary(f"{error.filename or summary}: {error.strerror}") from error
