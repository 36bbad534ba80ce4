"""Where a test script finds its files and programs, and the product settings."""

import os
import tempfile
from pathlib import Path

ROOT = Path(os.environ["TESSELO_ROOT"])
BIN = Path(os.environ["TESSELO_BIN"])
# The x64 programs and libraries of the same source tree, for what loads into 64-bit processes only.
X64_BIN = Path(os.environ.get("TESSELO_X64_BIN", BIN))
# Reference files made elsewhere. The folder may be absent; a test that needs it then skips.
CORPUS = Path(os.environ["TESSELO_CORPUS"])

SETTINGS = dict(
    line.split("=", 1)
    for line in (BIN.parent / "generated/settings/product.txt").read_text().splitlines()
    if line
)


def program(name):
    """The start of a command that runs a built program: directly, under Wine or under QEMU."""
    if (BIN / f"{name}.exe").exists():
        return [os.environ["WINE"], str(BIN / f"{name}.exe")]
    return [*os.environ["TESSELO_EMULATOR"].split(), str(BIN / name)]


def scratch_folder(test_case):
    """A new, empty folder that goes away when the test ends."""
    return Path(test_case.enterContext(tempfile.TemporaryDirectory(prefix="tesselo-")))
