"""Writes ".vzip" update packages. Shares no code with the updater's reader."""

import lzma
import struct

MAGIC = 0x19780625


def _crc_of_byte(byte):
    crc = byte << 24
    for _ in range(8):
        crc = (crc << 1 ^ (MAGIC if crc & 0x80000000 else 0)) & 0xFFFFFFFF
    return crc


_CRC_TABLE = [_crc_of_byte(byte) for byte in range(256)]


def checksum(data):
    crc = 0
    for byte in data:
        crc = (crc << 8 & 0xFFFFFFFF) ^ _CRC_TABLE[crc >> 24 ^ byte]
    return crc


def compress(data, **options):
    """An LZMA "alone" stream that states its size. The options are the LZMA1 filter's."""
    filters = [{"id": lzma.FILTER_LZMA1, "preset": 1, **options}]
    stream = lzma.compress(data, lzma.FORMAT_ALONE, filters=filters)
    return stream[:5] + struct.pack("<Q", len(data)) + stream[13:]


def directory(entries):
    """The directory for (name, size) pairs; a name is bytes, or text in code page 1252."""
    result = struct.pack("<H", len(entries))
    for name, size in entries:
        name = name.encode("cp1252") if isinstance(name, str) else name
        result += struct.pack("<H", len(name)) + name + struct.pack("<I", size)
    return result


def assemble(stream, directory_bytes, stream_length=None):
    """A package with a right checksum over whatever it is given."""
    body = stream + directory_bytes
    length = len(stream) if stream_length is None else stream_length
    return struct.pack("<I4xI4xI8x", MAGIC, checksum(body), length) + body


def pack(files, **options):
    """The package of a {name: bytes} mapping."""
    sizes = [(name, len(data)) for name, data in files.items()]
    return assemble(compress(b"".join(files.values()), **options), directory(sizes))
