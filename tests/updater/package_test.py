"""The package reader against packages written with Python's lzma module."""

import random
import struct
import subprocess
import unittest

from testbed.update_service import vzip
from tests.support import places

EXTRACTED, NO_PACKAGE, BAD_CHECKSUM, DAMAGED, TOO_LARGE = 1, -1, -2, -4, -5


def sample(size):
    """Bytes with matches at every distance."""
    source = random.Random(size)
    data = bytearray(source.randbytes(100))
    while len(data) < size:
        start = source.randrange(len(data))
        data += data[start:start + source.randrange(300)] + source.randbytes(40)
    return bytes(data[:size])


def patched(stream, offset, layout, value):
    field = struct.pack(layout, value)
    return stream[:offset] + field + stream[offset + len(field):]


class PackageTest(unittest.TestCase):
    def read(self, package, room=None):
        file = places.scratch_folder(self) / "test.vzip"
        file.write_bytes(package)
        room = [] if room is None else [str(room)]
        output = subprocess.run([*places.program("dump_package"), file, *room], check=True,
                                stdout=subprocess.PIPE).stdout
        files, _, result = output.rpartition(b"\n")
        return int(result), files

    def assert_holds(self, package, files):
        result, dump = self.read(package)
        self.assertEqual(result, EXTRACTED)
        self.assertTrue(dump == b"".join(b"%s=%s;" % (n.encode(), d) for n, d in files.items()))

    def test_gives_back_what_was_packed(self):
        files = {"empty": b"", "n" * 300: b"x", "large": sample(2_500_000), "last": sample(70_000)}
        # Windows that wrap from the start, grow and then wrap, and only grow.
        for options in ({"dict_size": 4096, "lc": 0, "lp": 4, "pb": 4}, {"dict_size": 3 << 18},
                        {"dict_size": 1 << 23}):
            with self.subTest(options):
                self.assert_holds(vzip.pack(files, **options), files)
        self.assert_holds(vzip.pack({}), {})

    def test_believes_no_claimed_size(self):
        data = sample(200_000)
        stream = patched(vzip.compress(data), 1, "<I", 0xFFFFFFFF)
        for size in (0xFFFFFFFE, 0xFFFFFFFFFFFFFFFF, 1 << 32 | len(data)):
            with self.subTest(size):
                package = vzip.assemble(patched(stream, 5, "<Q", size),
                                        vzip.directory([("a", len(data))]))
                self.assert_holds(package, {"a": data})

    def test_names_every_kind_of_damage(self):
        data = sample(50_000)
        stream, listing = vzip.compress(data), vzip.directory([("a", len(data))])
        good = vzip.assemble(stream, listing)
        longer = vzip.directory([("a", len(data) + 1)])
        cases = {
            "empty file": (b"", NO_PACKAGE),
            "wrong magic": (b"x" + good[1:], NO_PACKAGE),
            "changed byte": (good[:-1] + b"\1", BAD_CHECKSUM),
            "cut file": (good[:-9], BAD_CHECKSUM),
            "stream beyond the file": (vzip.assemble(stream, listing, len(good)), DAMAGED),
            "negative stream length": (vzip.assemble(stream, listing, 0xFFFFFFF0), DAMAGED),
            "cut stream header": (vzip.assemble(stream[:12], listing), DAMAGED),
            "impossible properties": (vzip.assemble(b"\xE1" + stream[1:], listing), DAMAGED),
            "cut stream": (vzip.assemble(stream[:-100], listing), DAMAGED),
            "garbled stream": (vzip.assemble(stream[:14] + b"\xFF" * 9000, listing), DAMAGED),
            "entry beyond the data": (vzip.assemble(stream, longer), DAMAGED),
            "early end marker": (vzip.assemble(patched(stream, 5, "<Q", 1 << 30), longer), DAMAGED),
            "no directory": (vzip.assemble(stream, b""), DAMAGED),
            "cut directory": (vzip.assemble(stream, listing[:-1]), DAMAGED),
        }
        for name, (package, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(self.read(package)[0], expected)

    def test_writes_nothing_of_a_package_that_would_fill_the_disk(self):
        bomb = vzip.pack({"Setup.xml": b"<setup/>", "zeros": bytes(80 << 20)})
        self.assertLess(len(bomb), 64 << 10)
        stream = vzip.compress(b"abc")
        small = vzip.pack({"a": b"abc", "b": b"de"})
        cases = {
            "a bomb": (bomb, None, TOO_LARGE),
            "sizes that only the directory claims":
                (vzip.assemble(stream, vzip.directory([("a", 3), ("b", 64 << 20)])), None,
                 TOO_LARGE),
            # In 32 bits the sum would be 3, just what the stream holds.
            "sizes beyond 32 bits in sum":
                (vzip.assemble(stream, vzip.directory([("a", 0xFFFFFFFF), ("b", 4)])), None,
                 TOO_LARGE),
            "more than there is room for": (small, 4, TOO_LARGE),
            "just as much as there is room for": (small, 5, EXTRACTED),
        }
        for name, (package, room, expected) in cases.items():
            with self.subTest(name):
                result, files = self.read(package, room)
                self.assertEqual(result, expected)
                if expected == TOO_LARGE:
                    self.assertEqual(files, b"")


if __name__ == "__main__":
    unittest.main()
