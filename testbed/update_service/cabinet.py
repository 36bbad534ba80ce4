"""Cabinet files, as an installer package keeps its files outside itself."""

import struct


def cabinet(name, data):
    """An uncompressed cabinet with one file in one data block, without checksums."""
    name_bytes = name.encode() + b"\0"
    header_size, folder_size, entry_size = 36, 8, 16 + len(name_bytes)
    data_offset = header_size + folder_size + entry_size
    block = struct.pack("<IHH", 0, len(data), len(data)) + data
    version, folders, files = 0x0103, 1, 1
    header = struct.pack("<4sIIIIIHHHHHH", b"MSCF", 0, data_offset + len(block), 0,
                         header_size + folder_size, 0, version, folders, files, 0, 0, 0)
    folder = struct.pack("<IHH", data_offset, 1, 0)
    date, time, archive = 0x5A21, 0x6000, 0x20
    entry = struct.pack("<IIHHHH", len(data), 0, 0, date, time, archive) + name_bytes
    return header + folder + entry + block
