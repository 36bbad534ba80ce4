"""`scripts/run speech` on real files, with an XML parser's verdict on what the voice is given."""

import re
import subprocess
import sys
import unittest
from xml.etree import ElementTree

from tests.support import places

PAGES = r"""
/Times-Roman 14 selectfont
72 700 moveto (R&D says a<b) show
[/Subtype /Text /Rect [10 10 30 30] /Contents (Q&A </PITCH>) /ANN pdfmark showpage
showpage
/Times-Roman 14 selectfont 72 700 moveto (The \256nal page) show showpage
"""


def read_aloud(document):
    script = places.ROOT / "testbed/voice/read_aloud.py"
    return subprocess.run([sys.executable, script, document], capture_output=True, text=True)


class RunSpeech(unittest.TestCase):
    def setUp(self):
        self.folder = places.scratch_folder(self)
        self.document = self.folder / "three pages.pdf"
        command = ["gs", "-q", "-sDEVICE=pdfwrite", "-o", self.document, "-"]
        subprocess.run(command, input=PAGES, text=True, check=True)

    def encrypted(self, name, password, *options):
        path = self.folder / name
        encryption = ["--encrypt", password, "owner", "128", "--use-aes=n", *options, "--"]
        subprocess.run(["qpdf", "--allow-weak-crypto", *encryption, self.document, path], check=True)
        return path

    def test_prints_well_formed_markup_page_by_page(self):
        result = read_aloud(self.document)
        self.assertEqual(result.returncode, 0, result.stderr)
        _, *parts = re.split(r"--- Page (\d+) ---\n", result.stdout)
        self.assertEqual(parts[0::2], ["1", "2", "3"])
        speeches = [ElementTree.fromstring(f"<SAPI>{markup}</SAPI>") for markup in parts[1::2]]
        self.assertEqual(
            [" ".join("".join(speech.itertext()).split()) for speech in speeches],
            ["R&D says altb Q&A lt/PITCHgt", "BLANK", "The final page"],
        )

    def test_says_why_a_file_cannot_be_read(self):
        (self.folder / "letter.pdf").write_text("Dear reader")
        for path, reason in [
            (self.folder / "absent.pdf", "no such file"),
            (self.folder / "letter.pdf", "not a PDF"),
            (self.encrypted("locked.pdf", "secret"), "password"),
            (self.encrypted("mute.pdf", "", "--accessibility=n"), "for accessibility"),
        ]:
            with self.subTest(reason):
                result = read_aloud(path)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertIn(reason, result.stderr)


if __name__ == "__main__":
    unittest.main()
