"""Has Speech read a PDF file to the stand-in voice, and prints what the voice was given."""

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

from tests.support import places, wine


def main():
    parser = argparse.ArgumentParser(prog="scripts/run speech", description=__doc__)
    parser.add_argument("document", metavar="IN.pdf", type=Path)
    document = parser.parse_args().document.absolute()

    # The stand-in editor extracts no text. What is wrong with a file, it finds out for itself.
    extracted = subprocess.run(["pdftotext", "-enc", "UTF-8", document, "-"], capture_output=True)
    with tempfile.TemporaryDirectory(prefix="tesselo-") as folder:
        text = Path(folder) / "pages.txt"
        text.write_bytes(extracted.stdout)
        paths = map(wine.windows_path, (document, text))
        return subprocess.run([*places.program("read_aloud"), *paths]).returncode


if __name__ == "__main__":
    sys.exit(main())
