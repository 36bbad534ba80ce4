"""Usage: make_notices.py SOURCES OUT.txt

Collects the licences of the third-party work that is linked or embedded in the shipped files.
SOURCES is the folder into which scripts/dependencies unpacks the libraries.
"""

import sys
from pathlib import Path
from typing import NamedTuple

DEBIAN_DOCUMENTS = Path("/usr/share/doc")
RULE = "=" * 79

INTRODUCTION = """\
Third-party notices

These programs contain the work of others, under the terms that follow.

This software is based in part on the work of the Independent JPEG Group.
This software is based in part on the work of the FreeType Team."""


class Text(NamedTuple):
    """A file, or what it has from one heading up to another. A relative path is below SOURCES."""

    path: str | Path
    first_heading: str = ""
    next_heading: str = ""

    def read(self, sources):
        lines = (sources / self.path).read_text(encoding="utf-8").splitlines()
        if self.first_heading:
            lines = lines[lines.index(self.first_heading) : lines.index(self.next_heading)]
        return "\n".join(lines).strip("\n")


WORKS = {
    "FreeType": (
        Text("freetype/docs/FTL.TXT"),
        Text("freetype/src/bdf/README", "License", "Credits"),
        Text("freetype/src/pcf/README", "License", "Credits"),
    ),
    "libjpeg-turbo": (
        Text("libjpeg-turbo/LICENSE.md"),
        Text("libjpeg-turbo/README.ijg", "LEGAL ISSUES", "REFERENCES"),
    ),
    "libpng": (Text("libpng1.6/LICENSE"),),
    "LibTIFF": (Text("tiff/LICENSE.md"),),
    "Little CMS": (Text("lcms2/COPYING"),),
    "LZMA SDK": (Text("lzma/lzma.txt", "LICENSE", "LZMA SDK Contents"),),
    "OpenJPEG": (Text("openjpeg2/LICENSE"),),
    "zlib": (Text("zlib/LICENSE"),),
    "Liberation fonts, from which most built-in fonts are made": (
        Text(DEBIAN_DOCUMENTS / "fonts-liberation2/copyright"),
    ),
    "DejaVu fonts, from which the built-in symbol fonts are made": (
        Text(DEBIAN_DOCUMENTS / "fonts-dejavu-core/copyright"),
    ),
    "MinGW-w64 run-time and thread libraries": (
        Text(DEBIAN_DOCUMENTS / "mingw-w64-common/copyright"),
    ),
}


def main(sources, output):
    paragraphs = [INTRODUCTION]
    for name, texts in WORKS.items():
        paragraphs.append(f"{RULE}\n{name}\n{RULE}")
        paragraphs += [text.read(sources) for text in texts]
    output.parent.mkdir(parents=True, exist_ok=True)
    # In the form that every Windows text editor shows correctly.
    output.write_text("\n\n".join(paragraphs) + "\n", encoding="utf-8-sig", newline="\r\n")


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
