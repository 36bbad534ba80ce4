"""Writes small PDF files. A str is a name, a Text a text string, and bytes stand as they are."""

from dataclasses import dataclass


class Text(str):
    """A text string, as opposed to a name."""


@dataclass(frozen=True)
class Reference:
    number: int


@dataclass
class Stream:
    entries: dict
    data: bytes


def serialize(value):
    match value:
        case bytes():
            return value
        case Text():
            return f"<FEFF{value.encode('utf-16-be').hex()}>".encode()
        case str():
            return f"/{value}".encode()
        case bool():
            return str(value).lower().encode()
        case int() | float():
            return f"{value:.4f}".rstrip("0").rstrip(".").encode()
        case Reference():
            return f"{value.number} 0 R".encode()
        case list() | tuple():
            return b"[" + b" ".join(map(serialize, value)) + b"]"
        case dict():
            return (
                b"<<"
                + b" ".join(serialize(part) for item in value.items() for part in item)
                + b">>"
            )
        case Stream():
            entries = serialize({"Length": len(value.data), **value.entries})
            return entries + b"\nstream\n" + value.data + b"\nendstream"
    raise TypeError(value)


class PdfFile:
    def __init__(self, **inherited):
        """The arguments go into the root of the page tree, from where pages inherit them."""
        self._objects = []
        self._pages = {"Type": "Pages", "Kids": [], "Count": 0, **inherited}
        self._page_tree = self.add(self._pages)
        self.catalog = {"Type": "Catalog", "Pages": self._page_tree}
        self._root = self.add(self.catalog)

    def add(self, value):
        """Makes the value an indirect object. It may still change until the file is saved."""
        self._objects.append(value)
        return Reference(len(self._objects))

    def stream(self, data, **entries):
        return self.add(Stream(entries, data.encode("cp1252") if isinstance(data, str) else data))

    def form(self, content, box, **entries):
        return self.stream(content, Type="XObject", Subtype="Form", BBox=box, **entries)

    def add_page(self, **entries):
        self._pages["Kids"].append(self.add({"Type": "Page", "Parent": self._page_tree, **entries}))
        self._pages["Count"] += 1

    def save(self, path):
        data = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        table = f"xref\n0 {len(self._objects) + 1}\n0000000000 65535 f \n"
        for number, value in enumerate(self._objects, 1):
            table += f"{len(data):010} 00000 n \n"
            data += b"%d 0 obj\n%b\nendobj\n" % (number, serialize(value))
        trailer = serialize({"Size": len(self._objects) + 1, "Root": self._root})
        path.write_bytes(
            data + b"%btrailer\n%b\nstartxref\n%d\n%%%%EOF\n" % (table.encode(), trailer, len(data))
        )


def standard_font(name):
    return {"Type": "Font", "Subtype": "Type1", "BaseFont": name, "Encoding": "WinAnsiEncoding"}
