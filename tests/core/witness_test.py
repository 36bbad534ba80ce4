"""Compares the ciphers and the XML code with OpenSSL, libmcrypt, expat and xmllint."""

import ctypes
import random
import struct
import subprocess
import unittest
from xml.parsers import expat
from xml.sax.saxutils import escape

from tests.support import places

LENGTHS = (16, 24, 32)
WHITE_SPACE = " \t\r\n"


class WitnessTest(unittest.TestCase):
    def setUp(self):
        self.random = random.Random(3)
        self.folder = places.scratch_folder(self)

    def ours(self, command, data, *arguments):
        (self.folder / "in").write_bytes(data)
        program = places.program("core_filter")
        subprocess.run([*program, command, "in", "out", *arguments], cwd=self.folder, check=True)
        return (self.folder / "out").read_bytes()


def mcrypt(block_length, key, data):
    library = ctypes.CDLL("libmcrypt.so.4")
    library.mcrypt_module_open.restype = ctypes.c_void_p
    algorithm = f"rijndael-{8 * block_length}".encode()
    module = ctypes.c_void_p(library.mcrypt_module_open(algorithm, None, b"ecb", None))
    library.mcrypt_generic_init(module, key, len(key), None)
    buffer = ctypes.create_string_buffer(data, len(data))
    library.mcrypt_generic(module, buffer, len(data))
    return buffer.raw


class Rijndael(WitnessTest):
    def letters(self, count):
        return bytes(self.random.choices(range(ord("A"), ord("Z") + 1), k=count))

    def expect_cipher(self, plain, enciphered, block_length, key, vector, way=""):
        arguments = str(block_length), key.decode(), vector.decode()
        self.assertEqual(self.ours("encrypt" + way, plain, *arguments), enciphered)
        self.assertEqual(self.ours("decrypt" + way, enciphered, *arguments), plain)

    def test_cbc_equals_openssl(self):
        for key_length in LENGTHS:
            with self.subTest(key=key_length):
                key, vector = self.letters(key_length), self.letters(16)
                plain = self.random.randbytes(4096)
                command = ["openssl", "enc", f"-aes-{8 * key_length}-cbc", "-nopad"]
                command += ["-K", key.hex(), "-iv", vector.hex()]
                enciphered = subprocess.check_output(command, input=plain)
                # Where the processor has AES instructions, the plain commands use them.
                for way in ("", "-with-tables"):
                    self.expect_cipher(plain, enciphered, 16, key, vector, way)

    def test_wide_blocks_equal_libmcrypt(self):
        for block_length in (24, 32):
            for key_length in LENGTHS:
                with self.subTest(block=block_length, key=key_length):
                    key, plain = self.letters(key_length), self.random.randbytes(960)
                    enciphered = mcrypt(block_length, key, plain)
                    self.expect_cipher(plain, enciphered, block_length, key, b"unused")


class ExpatOutline:
    """Expat's view of a document in the notation of xml_outline.h.

    White space after markup and at the end of a text is dropped, as our reader drops it.
    """

    def __init__(self, document, keep_cdata=False):
        self.open = [("", [])]
        self.text = ""
        self.after_markup = True
        self.in_cdata = False
        parser = expat.ParserCreate()
        parser.StartElementHandler = self.start
        parser.EndElementHandler = self.end
        parser.CharacterDataHandler = self.characters
        parser.CommentHandler = parser.ProcessingInstructionHandler = self.markup
        if not keep_cdata:
            parser.StartCdataSectionHandler = parser.EndCdataSectionHandler = self.toggle_cdata
        parser.Parse(document, True)
        self.outline = self.open[0][1][0]

    @staticmethod
    def shown(text):
        units = (unit for (unit,) in struct.iter_unpack("<H", text.encode("utf-16-le")))
        return "".join(chr(unit) if unit < 0x80 else f"{{{unit}}}" for unit in units)

    def markup(self, *_):
        self.after_markup = True

    def toggle_cdata(self):
        self.in_cdata = not self.in_cdata
        self.markup()

    def characters(self, text):
        if self.after_markup:
            text = text.lstrip(WHITE_SPACE)
        if text and not self.in_cdata:
            self.text += text
            self.after_markup = False

    def flush(self):
        if text := self.text.rstrip(WHITE_SPACE):
            self.open[-1][1].append(f"'{self.shown(text)}'")
        self.text = ""
        self.markup()

    def start(self, name, attributes):
        self.flush()
        head = name.replace(":", "|")
        for key, value in attributes.items():
            head += f"({key.replace(':', '|')}={self.shown(value)})"
        self.open.append((head, []))

    def end(self, _):
        self.flush()
        head, children = self.open.pop()
        self.open[-1][1].append(f"{head}[{' '.join(children)}]" if children else head)


class Xml(WitnessTest):
    PROLOGUE = (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!DOCTYPE root [<!ELEMENT root ANY><!-- it's > ] --><!ENTITY unused '<a>]'>]>\n"
    )
    NAMES = ("a", "Item", "n:b", "_c-1.2", "größe", "n:名前")
    WORDS = ("word", " ", "<", ">", "&", "&amp;", "'", '"', "]]>", ";", "é", "€", "😀", "-->")
    ASIDES = ("<!-- <a> - -->", "<?target <a> ? ??>", "<![CDATA[<a>]] >]]]>", "\n\t")

    def text(self):
        def written(word):
            if word != " " and self.random.random() < 0.3:
                form = self.random.choice(("&#{};", "&#x{:x};", "&#x{:06X};"))
                return "".join(form.format(ord(character)) for character in word)
            return escape(word, {"'": "&apos;", '"': "&quot;"})

        return "".join(map(written, self.random.choices(self.WORDS, k=self.random.randrange(6))))

    def element(self, depth):
        name = self.random.choice(self.NAMES)
        start = f"<{name}"
        for key in self.random.sample(self.NAMES, self.random.randrange(4)):
            quote = self.random.choice("'\"")
            start += f" {key}{self.random.choice(('=', ' = '))}{quote}{self.text()}{quote}"
        if depth == 0 or self.random.random() < 0.2:
            return start + self.random.choice(("/>", " />"))
        parts = (self.text, lambda: self.random.choice(self.ASIDES), lambda: self.element(depth - 1))
        content = "".join(part() for part in self.random.choices(parts, k=self.random.randrange(8)))
        return f"{start}>{content}</{name}>"

    def setUp(self):
        super().setUp()
        body = "".join(self.element(5) for _ in range(300))
        self.document = f"{self.PROLOGUE}<root xmlns:n='urn:n'>{body}</root>".encode()
        self.outline = ExpatOutline(self.document).outline

    def expect_outline(self, outline):
        # In pieces, so that a difference is reported by its place and not as one long line.
        self.assertEqual(outline.split("["), self.outline.split("["))

    def test_reader_builds_the_tree_that_expat_sees(self):
        self.expect_outline(self.ours("outline", self.document).decode())

    def test_written_text_passes_xmllint_and_means_the_same(self):
        for command in ("rewrite", "rewrite-as-cdata"):
            with self.subTest(command):
                written = self.ours(command, self.document)
                lint = subprocess.run(["xmllint", "--noout", "-"], input=written, capture_output=True)
                self.assertEqual((lint.returncode, lint.stderr), (0, b""))
                self.expect_outline(ExpatOutline(written, keep_cdata=True).outline)


if __name__ == "__main__":
    unittest.main()
