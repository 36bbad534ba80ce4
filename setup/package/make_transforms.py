"""Usage: make_transforms.py FOLDER PRODUCT_CODE VERSION UPGRADE_CODE

Writes an installer transform for each language. It sets the package's ProductLanguage.
"""

import string
import struct
import sys
import uuid
from pathlib import Path

from compound_file import compound_file

LANGUAGES = {
    "de": 1031, "es": 3082, "fr": 1036, "zh-hk": 3076, "it": 1040, "ja": 1041,
    "ko": 1042, "nl": 1043, "pt": 1046, "ru": 1049, "zh-tw": 1028, "zh": 2052,
}  # fmt: skip

TRANSFORM_CLASS = uuid.UUID("000C1082-0000-0000-C000-000000000046")
SUMMARY_FORMAT = uuid.UUID("F29F85E0-4FF9-1068-AB91-08002B27B3D9")
NAME_ALPHABET = string.digits + string.ascii_uppercase + string.ascii_lowercase + "._"
VT_I4, VT_LPSTR = 3, 30


def table_stream_name(table):
    """The installer packs two characters of a table's name into each character of its stream's."""
    digits = [NAME_ALPHABET.index(character) for character in table]
    pairs = [0x3800 + low + (high << 6) for low, high in zip(digits[::2], digits[1::2])]
    single = [0x4800 + digits[-1]] if len(digits) % 2 else []
    return "".join(map(chr, [0x4840, *pairs, *single]))


def property_change(name, value):
    """The table streams of a transform that changes one row of the Property table."""
    second_column_changed, name_id, value_id = 2, 1, 2
    tables = {
        "_StringPool": struct.pack("<6H", 0, 0, len(name), 1, len(value), 1),
        "_StringData": (name + value).encode("ascii"),
        "Property": struct.pack("<3H", second_column_changed, name_id, value_id),
    }
    return {table_stream_name(table): data for table, data in tables.items()}


def summary_information(properties):
    """A property set stream ([MS-OLEPS]) of numbers and texts."""
    index, values = b"", b""
    for identifier, value in properties.items():
        index += struct.pack("<II", identifier, 8 + 8 * len(properties) + len(values))
        if isinstance(value, int):
            values += struct.pack("<II", VT_I4, value)
        else:
            padded = (len(value) + 4) // 4 * 4
            values += struct.pack(f"<II{padded}s", VT_LPSTR, len(value) + 1, value.encode("ascii"))
    header = struct.pack("<HHI16xI16sI", 0xFFFE, 0, 0x20005, 1, SUMMARY_FORMAT.bytes_le, 48)
    return header + struct.pack("<II", 8 + len(index + values), len(properties)) + index + values


def main(folder, product_code, version, upgrade_code):
    template, new_template, products, installer_version, validation = 7, 8, 9, 14, 16
    Path(folder).mkdir(parents=True, exist_ok=True)
    for code, language in LANGUAGES.items():
        streams = property_change("ProductLanguage", str(language))
        streams["\x05SummaryInformation"] = summary_information(
            {
                template: "Intel;1033",
                new_template: f"Intel;{language}",
                products: f"{product_code}{version};{product_code}{version};{upgrade_code}",
                installer_version: 200,
                validation: 0,
            }
        )
        Path(folder, f"{code}.mst").write_bytes(compound_file(TRANSFORM_CLASS, streams))


if __name__ == "__main__":
    main(*sys.argv[1:])
