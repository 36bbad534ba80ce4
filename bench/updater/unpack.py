"""Unpacking a package of 200 MB, against xz decoding the same stream into a file.

Under Wine ("unpack") our side also pays for starting a Windows process under Wine, tens of
milliseconds; the native build ("unpack-native") runs the same reader in a Linux process, as xz runs.
"""

import os
import subprocess
import tempfile
from pathlib import Path

from bench.support import measure
from testbed.update_service import vzip
from tests.support import places, wine

MEGABYTE = 1 << 20
SIZE = 200 * MEGABYTE
DICTIONARY = 16 * MEGABYTE
PARTS = 8
# Real Windows programs, which is what packages hold.
PROGRAMS = Path("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows")


def make_inputs(folder):
    """Writes the bare stream and the package, which takes long enough to be worth keeping."""
    data = bytearray()
    for program in sorted(PROGRAMS.glob("*.dll")):
        data += program.read_bytes()[:SIZE - len(data)]
    assert len(data) == SIZE
    stream = vzip.compress(data, dict_size=DICTIONARY)
    listing = vzip.directory([(f"part{i}", SIZE // PARTS) for i in range(PARTS)])
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "stream.lzma").write_bytes(stream)
    (folder / "package.vzip").write_bytes(vzip.assemble(stream, listing))


def main():
    inputs = Path(os.environ["TESSELO_CACHE"]) / "bench" / "updater"
    if not (inputs / "package.vzip").exists():
        make_inputs(inputs)

    with tempfile.TemporaryDirectory(prefix="tesselo-") as scratch:
        output = Path(scratch)
        peaks = []

        under_wine = (places.BIN / "unpack_package.exe").exists()

        def ours():
            paths = (inputs / "package.vzip", output)
            if under_wine:
                result = wine.run(places.BIN / "unpack_package.exe", *map(wine.windows_path, paths),
                                  check=True)
            else:
                result = subprocess.run([places.BIN / "unpack_package", *paths],
                                        capture_output=True, text=True, check=True)
            peaks.append(int(result.stdout) / MEGABYTE)

        def peer():
            with (output / "whole").open("wb") as file:
                subprocess.run(["xz", "-dc", "--format=lzma", inputs / "stream.lzma"], stdout=file,
                               check=True)

        name = "unpack" if under_wine else "unpack-native"
        note = "ours also checks the package's checksum"
        if under_wine:
            note += " and starts a Windows process under Wine"
        measure.compare(name, ours, peer, note=note)
        parts = b"".join((output / f"part{i}").read_bytes() for i in range(PARTS))
        assert parts == (output / "whole").read_bytes(), "the two disagree"
        print(f"{name} peak_memory={max(peaks):.1f}MB dictionary={DICTIONARY // MEGABYTE}MB")


if __name__ == "__main__":
    main()
