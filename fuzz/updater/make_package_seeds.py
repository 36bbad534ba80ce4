"""Usage: make_package_seeds.py FOLDER"""

import sys
from pathlib import Path

from testbed.update_service import vzip

SEEDS = {
    "empty": vzip.pack({}),
    "update": vzip.pack({"Setup.xml": b"<r><file name='a'/></r>",
                         "sub\\a.exe": b"MZ" * 40, "b": b""}),
    "wrapping": vzip.pack({"a": bytes(range(251)) * 60}, dict_size=4096, lc=0, lp=2, pb=0),
    "growing": vzip.pack({"a": b"0123456789" * 30000}, dict_size=3 << 16),
}

folder = Path(sys.argv[1])
folder.mkdir(exist_ok=True)
for name, package in SEEDS.items():
    (folder / f"{name}.vzip").write_bytes(package)
