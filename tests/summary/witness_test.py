"""Summaries made by the real library, as qpdf and Poppler judge them."""

import io
import json
import random
import subprocess
import sys
import unittest
import zlib

from PIL import Image, ImageChops, ImageFilter

from testbed.summary import notewise, sample
from testbed.summary.pdf_file import PdfFile, Text, standard_font
from tests.support import places

ALL_LAYOUTS = range(5)
COMMENTS_ONLY = 2
FACING_PAGES, DOUBLE_WIDTH = (0, 3), (1, 4)
LETTER = (612, 792)
FRAME = 4  # Pixels along the edge of a page image that its frame may cover.
NO_COMMENTS = ("/Popup", "/Link", "/Widget")


def output_of(*command):
    """What a program prints; it must succeed without a warning."""
    result = subprocess.run(list(map(str, command)), capture_output=True, check=False)
    if result.returncode != 0 or result.stderr:
        raise AssertionError(f"{command}: {result.stderr.decode()} {result.stdout[-500:]}")
    return result.stdout


def run_demo(*arguments):
    command = [sys.executable, "-m", "testbed.summary.demo", *arguments]
    return subprocess.run(command, capture_output=True, text=True, check=False)


def without_spaces(text):
    return "".join(text.split())


def comment_text(summary, layout):
    """The text of the pages, or halves of pages, that hold the comments."""
    right_half = (
        ["-x", LETTER[0], "-W", LETTER[0], "-H", LETTER[1]] if layout in DOUBLE_WIDTH else []
    )
    pages = output_of("pdftotext", "-raw", *right_half, summary, "-").decode().split("\f")
    return without_spaces("".join(pages[1::2] if layout in FACING_PAGES else pages))


def top_level_comments(source):
    """The texts that qpdf finds, page by page and from the top down."""
    described = json.loads(output_of("qpdf", "--json", "--no-warn", "--warning-exit-0", source))
    objects = described["qpdf"][1]

    def resolved(value):
        return objects[f"obj:{value}"]["value"] if f"obj:{value}" in objects else value

    for page in described["pages"]:
        annotations = map(resolved, resolved(resolved(page["object"]).get("/Annots", [])))
        comments = [a for a in annotations if "/IRT" not in a and a["/Subtype"] not in NO_COMMENTS]
        for comment in sorted(comments, key=lambda a: -max(resolved(a["/Rect"])[1::2])):
            if text := resolved(comment.get("/Contents", "")).removeprefix("u:"):
                yield without_spaces(text)


def render(file, page, resolution):
    picture = output_of("pdftoppm", "-r", resolution, "-f", page, "-l", page, file)
    return Image.open(io.BytesIO(picture)).convert("RGB")


def share_darker(one, other):
    """The share of pixels at which `one` is clearly darker than `other` in some colour."""
    red, green, blue = ImageChops.subtract(other, one).split()
    largest = ImageChops.lighter(red, ImageChops.lighter(green, blue))
    return sum(largest.histogram()[48:]) / (one.width * one.height)


def blurred(picture, box):
    """Hides what smoothing, or a shift by part of a pixel, changes."""
    return picture.crop(box).filter(ImageFilter.GaussianBlur(1.5))


def note(text, **entries):
    return {"Subtype": "Text", "Contents": Text(text), "Rect": (0, 0, 0, 0), "F": 2, **entries}


def images(file):
    """A JPEG image, and one whose rows are stored as differences."""
    ramp = Image.linear_gradient("L").resize((32, 32))
    picture = Image.merge("RGB", (ramp, ramp.rotate(90), ramp.rotate(180)))
    jpeg = io.BytesIO()
    picture.save(jpeg, "JPEG")
    above = Image.new("RGB", picture.size)
    above.paste(picture, (0, 1))
    differences = ImageChops.subtract_modulo(picture, above).tobytes()
    rows = b"".join(b"\x02" + differences[at : at + 96] for at in range(0, len(differences), 96))
    image = {
        "Subtype": "Image",
        "Width": 32,
        "Height": 32,
        "ColorSpace": "DeviceRGB",
        "BitsPerComponent": 8,
    }
    predictor = {"Predictor": 12, "Colors": 3, "Columns": 32}
    return {
        "Jpeg": file.stream(jpeg.getvalue(), Filter="DCTDecode", **image),
        "Rows": file.stream(
            zlib.compress(rows), Filter="FlateDecode", DecodeParms=predictor, **image
        ),
    }


def awkward_document():
    """Pages in four rotations that inherit an offset box and their resources."""
    resources = {"Font": {"F": standard_font("Helvetica-Bold")}}
    file = PdfFile(MediaBox=(105, 215, 405, 615), Rotate=90, Resources=resources)
    shared = file.add(resources)
    stripes = {
        "PatternType": 1,
        "PaintType": 1,
        "TilingType": 1,
        "BBox": (0, 0, 20, 40),
        "Resources": {},
    }
    resources["Pattern"] = {
        "P": file.stream("0 .5 0 rg 0 0 20 40 re f", XStep=40, YStep=40, **stripes)
    }
    # The form is among the resources that it refers to.
    label = file.form("BT /F 60 Tf 120 550 Td (Top) Tj ET", (0, 0, 999, 999), Resources=shared)
    resources["XObject"] = {**images(file), "Label": label}
    layer = file.add({"Type": "OCG", "Name": Text("Switched off")})
    file.catalog["OCProperties"] = {"OCGs": [layer], "D": {"OFF": [layer]}}
    resources["Properties"] = {"Layer": layer}
    # The second part ends inside an operation, and the last leaves a transformation in force.
    parts = (
        "/OC /Layer BDC 105 215 300 200 re f EMC /Label Do",
        "q 100 0 0 100 120 430 cm /Jpeg Do Q q 100 0 0 100 280",
        "430 cm /Rows Do Q /Pattern cs /P scn 120 350 260 60 re f 2 0 0 2 0 0 cm",
    )
    contents = [file.stream(part) for part in parts]

    def stamp(left, matrix, **entries):
        flag = file.form("1 0 0 rg 10 10 m 50 10 l 10 30 l f", (10, 10, 50, 30), Matrix=matrix)
        rect = (left, 240, left + 80, 330)
        return {"Subtype": "Stamp", "Rect": rect, "AP": {"N": flag}, **entries}

    stamps = [
        stamp(120, (0, 1, -1, 0, 0, 0)),
        stamp(215, (3, 0, 0, 2, 7, 7)),
        stamp(215, (-1, 0, 0, -1, 0, 0), OC=layer),
        stamp(310, (1, 0.5, -0.5, 1, 0, 0)),
    ]
    for rotation in ({"Rotate": 0}, {}, {"Rotate": 180}, {"Rotate": -90}):
        file.add_page(Contents=contents, Annots=[file.add(each) for each in stamps], **rotation)
    return file


class WitnessTest(unittest.TestCase):
    def setUp(self):
        self.folder = places.scratch_folder(self)

    def save(self, file):
        file.save(self.folder / "source.pdf")
        return self.folder / "source.pdf"

    def summarize(self, source, layout):
        summary = self.folder / "summary.pdf"
        notewise.summarize(source, summary, layout)
        output_of("qpdf", "--check", summary)
        return summary

    def assert_once_and_in_order(self, comments, text):
        position = -1
        for comment in comments:
            self.assertEqual(text.count(comment), 1, comment)
            self.assertGreater(text.index(comment), position, comment)
            position = text.index(comment)

    def assert_image_matches(self, source, page, summary, layout):
        width, height = render(source, page, 72).size
        picture = render(source, page, 72 * min(LETTER[0] / width, LETTER[1] / height))
        left, top = (LETTER[0] - picture.width + 1) // 2, (LETTER[1] - picture.height + 1) // 2
        right, bottom = picture.width - FRAME, picture.height - FRAME
        expected = blurred(picture, (FRAME, FRAME, right, bottom))
        sheet = render(summary, 2 * page - 1 if layout in FACING_PAGES else page, 72)
        shown = blurred(sheet, (left + FRAME, top + FRAME, left + right, top + bottom))
        # Numbers hide a little of the page, and lines add more to it.
        ink = share_darker(expected, Image.new("RGB", expected.size, "white"))
        self.assertLess(share_darker(expected, shown), ink * 0.03)
        self.assertLess(share_darker(shown, expected), 0.03)

    def check_every_layout(self, source):
        comments = list(top_level_comments(source))
        for layout in ALL_LAYOUTS:
            with self.subTest(source=source.name, layout=layout):
                summary = self.summarize(source, layout)
                self.assert_once_and_in_order(comments, comment_text(summary, layout))
                if layout != COMMENTS_ONLY:
                    self.assert_image_matches(source, 1, summary, layout)


class Fixtures(WitnessTest):
    def test_the_sample_in_every_layout(self):
        source = self.save(sample.document())
        self.assertEqual(len(list(top_level_comments(source))), 15)
        self.check_every_layout(source)
        thread = ("Is this the 2019", "Completed set by", "It is. The counter", "Give the clear")
        text = comment_text(self.folder / "summary.pdf", ALL_LAYOUTS[-1])
        self.assert_once_and_in_order(map(without_spaces, thread), text)

    def test_page_images_match_their_source(self):
        source = self.save(awkward_document())
        for layout in FACING_PAGES + DOUBLE_WIDTH:
            summary = self.summarize(source, layout)
            for page in range(1, 5):
                with self.subTest(layout=layout, page=page):
                    self.assert_image_matches(source, page, summary, layout)


class Extremes(WitnessTest):
    def test_a_comment_of_several_pages_comes_back_character_for_character(self):
        scripts = "plain café Привет λόγος 中文注释 かな 한글 ğüşİ Việt łódź กขคง"
        words = [*scripts.split(), "“a→b”", "(x)", "a\\b", "\r\n"]
        text = " ".join(random.Random(1).choices(words, k=6000))
        file = PdfFile(MediaBox=(0, 0, *LETTER))
        file.add_page(Annots=[note(text)])
        source = self.save(file)
        for layout in ALL_LAYOUTS:
            with self.subTest(layout=layout):
                summary = self.summarize(source, layout)
                self.assertGreater(int(output_of("qpdf", "--show-npages", summary)), 3)
                header, _, written = comment_text(summary, layout).partition("00:00:00")
                self.assertIn("Page:1", header)
                self.assertTrue(written == without_spaces(text), "the text differs")

    def test_a_file_without_a_summary_gets_a_message_and_a_failure(self):
        blank = PdfFile(MediaBox=(0, 0, *LETTER))
        blank.add_page()
        source = self.save(blank)
        locked, restricted = self.folder / "locked.pdf", self.folder / "restricted.pdf"
        output_of("qpdf", "--encrypt", "user", "owner", 256, "--", source, locked)
        output_of("qpdf", "--encrypt", "", "owner", 256, "--extract=n", "--", source, restricted)
        summary = self.folder / "summary.pdf"
        for file, reason in (
            (__file__, "not a PDF"),
            (self.folder / "absent.pdf", "No such file"),
            (locked, "password"),
            (restricted, "does not allow"),
            (source, "no comments"),
        ):
            result = run_demo(file, summary)
            self.assertEqual(result.returncode, 1)
            self.assertIn(reason, result.stderr)
            self.assertFalse(summary.exists())

    def test_no_name_of_the_summary_costs_the_source(self):
        source = self.save(sample.document()).rename(self.folder / "größe 12:30.pdf")
        content = source.read_bytes()
        link, capitals = self.folder / "link.pdf", self.folder / "Größe 12:30.pdf"
        link.hardlink_to(source)
        self.assertIn("would replace", run_demo(source, link).stderr)
        self.assertEqual(run_demo(source, capitals).returncode, 0)
        self.assertIn("größe12_30.pdf", comment_text(capitals, notewise.DEFAULT_LAYOUT))
        self.assertEqual(source.read_bytes(), content)


class Corpus(WitnessTest):
    @unittest.skipUnless((places.CORPUS / "pdf").is_dir(), "there are no reference files")
    def test_documents_from_other_editors_in_every_layout(self):
        for source in sorted((places.CORPUS / "pdf").glob("*.pdf")):
            self.check_every_layout(source)


if __name__ == "__main__":
    unittest.main()
