"""Writes a name table and a font collection. Usage: make_seeds.py FOLDER"""

import io
import sys
from pathlib import Path

from fontTools.ttLib import TTCollection

from tests.devices.make_test_fonts import font

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
(folder / "names").write_bytes(font("Seed", "Arial-Seed,Bold,Italic").getTableData("name"))

collection, file = TTCollection(), io.BytesIO()
collection.fonts = [font("First"), font("Second")]
collection.save(file)
# The fuzzer takes the last four bytes as the offset of the face that it wants: here the second.
(folder / "collection").write_bytes(file.getvalue() + file.getvalue()[16:20])
