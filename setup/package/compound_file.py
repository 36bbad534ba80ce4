"""Writes a compound file ([MS-CFB], version 3) that holds a few small streams and no storages."""

import struct

SECTOR = 512
MINI_SECTOR = 64
MINI_STREAM_CUTOFF = 4096
FAT_SECTOR, END_OF_CHAIN, NONE = 0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF
STREAM, ROOT = 2, 5
BLACK = 1


class _Sectors:
    """A run of sectors and the table that chains them."""

    def __init__(self, size):
        self.size, self.data, self.table = size, b"", []

    def add(self, data):
        """Appends a chain that holds the data, and returns its first sector."""
        first, count = len(self.table), -(-len(data) // self.size)
        self.data += data.ljust(count * self.size, b"\0")
        self.table += [*range(first + 1, first + count), END_OF_CHAIN]
        return first

    def packed_table(self):
        assert len(self.table) * 4 <= SECTOR, "the streams are too large"
        return struct.pack(f"<{len(self.table)}I", *self.table).ljust(SECTOR, b"\xff")


def _entry(name="", kind=0, right=NONE, child=NONE, class_id=b"", start=0, size=0):
    text = (name + "\0").encode("utf-16-le") if name else b""
    fields = (text, len(text), kind, BLACK, NONE, right, child, class_id, start, size)
    return struct.pack("<64sHBB3I16s20xIQ", *fields)


def compound_file(class_id, streams):
    """The file's bytes. `streams` maps names to contents, none of them empty."""
    mini, sectors = _Sectors(MINI_SECTOR), _Sectors(SECTOR)

    # The directory is a search tree; ours is one branch, with every entry right of the last.
    names = sorted(streams, key=lambda name: (len(name), name.upper()))
    entries = []
    for number, name in enumerate(names, 1):
        data = streams[name]
        assert 0 < len(data) < MINI_STREAM_CUTOFF
        right = number + 1 if number < len(names) else NONE
        entries.append(_entry(name, STREAM, right, start=mini.add(data), size=len(data)))
    start = sectors.add(mini.data)
    entries.insert(0, _entry("Root Entry", ROOT, NONE, 1, class_id.bytes_le, start, len(mini.data)))
    entries += [_entry()] * (-len(entries) % 4)

    directory = sectors.add(b"".join(entries))
    mini_table = sectors.add(mini.packed_table())
    table = len(sectors.table)
    sectors.table.append(FAT_SECTOR)

    header = bytes.fromhex("d0cf11e0a1b11ae1") + bytes(16)
    header += struct.pack("<5H10x", 0x3E, 3, 0xFFFE, 9, 6)  # version, byte order, sector sizes
    header += struct.pack("<II4xI", 1, directory, MINI_STREAM_CUTOFF)
    header += struct.pack("<5I", mini_table, 1, END_OF_CHAIN, 0, table)
    return header.ljust(SECTOR, b"\xff") + sectors.data + sectors.packed_table()
