"""Has other decoders confirm the test encoder's samples, and runs imagetool on reference files."""

import subprocess
import unittest

from PIL import Image

from tests.support.places import CORPUS, program, scratch_folder

# Samples that neither of the other decoders gets right. They also fail the reference files with
# typical prediction in a refinement or with retained contexts, and those files confirm ours.
UNCONFIRMED = {
    "refinement-1",
    "refinement-3",
    "refinement-5",
    "retained-contexts",
    "retained-contexts-generic",
    # Patterns drawn with AND on black.
    "halftone-operator-1",
    # Symbols without pixels, which the others refuse.
    "text-blank-symbols-0",
    "text-blank-symbols-1",
    # The others take the adaptive pixel for the terminator.
    "unknown-length-2",
}


def pixels(path):
    """The size of a picture and a byte for each pixel, 0 for black; None if it cannot be read."""
    try:
        with Image.open(path) as image:
            return image.size, image.convert("L").tobytes()
    except OSError:
        return None


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, timeout=120)


def as_pdf(sample, size):
    """A document whose only page shows the sample. Readers rebuild the missing index."""

    def stream(entries, data):
        return b"<<%s/Length %d>>stream\n%s\nendstream" % (entries, len(data), data)

    image = b"/Subtype/Image/Width %d/Height %d/BitsPerComponent 1/ColorSpace/DeviceGray" % size
    objects = [
        b"<</Type/Catalog/Pages 2 0 R>>",
        b"<</Type/Pages/Count 1/Kids[3 0 R]>>",
        b"<</Type/Page/Parent 2 0 R/MediaBox[0 0 1 1]/Contents 4 0 R"
        b"/Resources<</XObject<</I 5 0 R>>>>>>",
        stream(b"", b"/I Do"),
        stream(
            image + b"/Filter/JBIG2Decode/DecodeParms<</JBIG2Globals 6 0 R>>",
            sample.with_suffix(".embedded").read_bytes(),
        ),
        stream(b"", sample.with_suffix(".globals").read_bytes()),
    ]
    body = b"".join(b"%d 0 obj\n%s\nendobj\n" % item for item in enumerate(objects, 1))
    return b"%PDF-1.4\n" + body + b"trailer\n<</Root 1 0 R>>\n%%EOF\n"


def is_confirmed(sample):
    expected = pixels(sample.with_suffix(".pbm"))
    decoded = sample.with_suffix(".out")
    run("jbig2dec", "-t", "pbm", "-o", decoded, sample)
    if pixels(decoded) == expected:
        return True
    document = sample.with_suffix(".pdf")
    document.write_bytes(as_pdf(sample, expected[0]))
    run("pdfimages", document, decoded)
    return pixels(f"{decoded}-000.pbm") == expected


class WitnessTest(unittest.TestCase):
    def setUp(self):
        self.folder = scratch_folder(self)

    def decode(self, file):
        output = self.folder / "out.pam"
        result = run(*program("imagetool"), "decode", file, output)
        self.assertEqual(result.returncode, 0, result.stderr)
        header, samples = output.read_bytes().split(b"ENDHDR\n", 1)
        fields = dict(line.split() for line in header.splitlines()[1:])
        return (int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])), samples

    def test_other_decoders_and_imagetool_agree_on_the_samples(self):
        subprocess.run([*program("write_jbig2_samples"), self.folder], check=True)
        samples = sorted(self.folder.glob("*.jbig2"))
        self.assertTrue(samples)
        for sample in samples:
            with self.subTest(sample.stem):
                self.assertTrue(self.decode(sample) == pixels(sample.with_suffix(".pbm")))
                self.assertTrue(sample.stem in UNCONFIRMED or is_confirmed(sample), "unconfirmed")

    @unittest.skipUnless((CORPUS / "jbig2").is_dir(), "the reference files are absent")
    def test_reference_files_give_their_picture(self):
        files = sorted((CORPUS / "jbig2").glob("bitmap*.jbig2"))
        self.assertTrue(files)
        for file in files:
            with self.subTest(file.name):
                self.assertTrue(self.decode(file) == pixels(CORPUS / "jbig2/expected.pbm"))

    @unittest.skipUnless((CORPUS / "jbig2").is_dir(), "the reference files are absent")
    def test_the_standards_example_gives_its_first_page(self):
        example = CORPUS / "jbig2/annex-h.jbig2"
        run("jbig2dec", "-t", "pbm", "-o", self.folder / "pages.pbm", example)
        self.assertEqual(self.decode(example), pixels(self.folder / "pages.pbm"))


if __name__ == "__main__":
    unittest.main()
