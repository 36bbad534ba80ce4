"""What our image encoders write, read back by other programs."""

import io
import unittest

import numpy
from PIL import Image

from tests.codec.witness import PROFILES, SAMPLES, Refused, WitnessTest, as_rgba
from tests.codec.witness import from_netpbm, from_pillow, run, tiff_tags

RGBA = from_pillow(SAMPLES / "png/rgba.png", "RGBA")
RGB, GRAY = RGBA[..., :3], RGBA[..., :1]
BGRA = RGBA[..., [2, 1, 0, 3]]
WIDTH = RGBA.shape[1]
BITS = GRAY > 100
PACKED = numpy.packbits(BITS, axis=1)
COLORS = numpy.random.default_rng(3).integers(0, 256, (256, 3), numpy.uint8)
PALETTE = numpy.column_stack([COLORS[:, ::-1], numpy.full(256, 255, numpy.uint8)]).tobytes()

# Format code, rows, whether there is a palette, and the picture that they stand for.
BITMAPS = [
    (0x001, PACKED, False, BITS * 255),
    (0x001, PACKED, True, COLORS[BITS[..., 0].astype(int)]),
    (0x008, GRAY, False, GRAY),
    (0x008, GRAY, True, COLORS[GRAY[..., 0]]),
    (0x018, BGRA[..., :3], False, RGB),
    (0x020, BGRA, False, RGB),
    (0x220, BGRA, False, RGBA),
]
MASKS = [(0x101, PACKED, False, BITS * 255), (0x108, GRAY, False, GRAY)]
TIME = "2013:05:07 09:03:02"


class EncodingTest(WitnessTest):
    def encode(self, kind, code, rows, palette=b"", **settings):
        settings["Palette"] = self.file("palette", palette)
        data = rows.astype(numpy.uint8).tobytes()
        return self.imagetool(f"encode-{kind}", data, Format=code, Columns=WIDTH, **settings)

    def opened(self, *arguments, **settings):
        return Image.open(io.BytesIO(self.encode(*arguments, **settings)))

    def test_png_pixels(self):
        for code, rows, has_palette, expected in BITMAPS + MASKS:
            for interlace in (0, 1):
                with self.subTest(code=hex(code), palette=has_palette, interlace=interlace):
                    png = self.encode("png", code, rows, PALETTE * has_palette, Interlace=interlace)
                    actual = from_netpbm(run("pngtopam", "-alphapam", stdin=png))
                    self.assert_pixels(as_rgba(actual), as_rgba(expected))
                    self.assertEqual(png[28], interlace)
                    self.assertIn(b"bKGD", png)

    def test_png_attributes(self):
        settings = {"XResolution": 11811, "YResolution": 5906, "Unit": 3, "Time": TIME}
        info = self.opened("png", 0x008, GRAY, **settings).info
        self.assertEqual([round(dpi) for dpi in info["dpi"]], [300, 150])
        self.assertEqual((info["Time"], info["Author"]), (TIME, ""))

    def test_jpeg_equals_cjpeg(self):
        for code, rows, has_palette, expected in BITMAPS[2:]:
            if has_palette:
                continue
            with self.subTest(hex(code)):
                pnm = io.BytesIO()
                Image.fromarray(expected[..., :3].squeeze()).save(pnm, "PPM")
                theirs = run("cjpeg", "-baseline", "-quality", "20", stdin=pnm.getvalue())
                ours = self.encode("jpeg", code, rows, Quality=20)
                self.assertEqual(run("djpeg", stdin=ours), run("djpeg", stdin=theirs))

    def test_jpeg_cmyk_profile_and_density(self):
        profile = PROFILES / "default_cmyk.icc"
        image = self.opened("jpeg", 0x420, RGBA, Quality=100, Profile=profile)
        self.assert_pixels(numpy.array(image), RGBA, within=2)
        self.assertEqual(image.info["icc_profile"], profile.read_bytes())

        info = self.opened("jpeg", 0x008, GRAY, XResolution=11811, YResolution=5906, Unit=3).info
        self.assertEqual((info["jfif_unit"], info["jfif_density"]), (2, (118, 59)))

    def test_tiff_pixels_and_compression(self):
        for code, rows, has_palette, expected in BITMAPS:
            with self.subTest(code=hex(code), palette=has_palette):
                tiff = self.file("a.tif", self.encode("tiff", code, rows, PALETTE * has_palette))
                self.assert_pixels(from_pillow(tiff, "RGBA"), as_rgba(expected))
                colors = as_rgba(from_netpbm(run("tifftopnm", "-byrow", tiff)))[..., :3]
                self.assert_pixels(colors, as_rgba(expected)[..., :3], within=int(has_palette))
                tags = tiff_tags(tiff.read_bytes())
                self.assertEqual((tags[259], tags.get(317)), (32773, None) if code == 1 else (5, 2))
                self.assertEqual(tags.get(338), (2,) if code == 0x220 else None)

    def test_tiff_cmyk(self):
        image = self.opened("tiff", 0x420, RGBA)
        self.assertEqual((image.mode, image.tobytes()), ("CMYK", RGBA.tobytes()))
        black_and_cyan = bytes([255, 0, 0, 0, 0, 0, 0, 255])
        expected = numpy.array([(35, 31, 32), (0, 174, 239)])[BITS[..., 0].astype(int)]
        self.assert_pixels(
            from_pillow(self.encode("tiff", 0x401, PACKED, black_and_cyan), "RGB"), expected
        )

    def test_tiff_pages_and_attributes(self):
        tags = self.opened("tiff", 0x008, GRAY, Author="Ann", Time=TIME).tag_v2
        self.assertEqual([tags.get(tag) for tag in (254, 297, 315, 306)], [0, None, "Ann", TIME])
        self.assertEqual((tags[296], tags[282], tags[283]), (2, 72, 72))

        image = self.opened("tiff", 0x008, GRAY, Pages=2)
        for page in range(2):
            image.seek(page)
            self.assertEqual((image.tag_v2[254], image.tag_v2[297]), (2, (page, 2)))

        for unit, expected in enumerate([(1, 300, 150), (2, 300, 150), (3, 300, 150), (3, 3, 1.5)]):
            tags = self.opened(
                "tiff", 0x008, GRAY, XResolution=300, YResolution=150, Unit=unit
            ).tag_v2
            self.assertEqual((tags[296], tags[282], tags[283]), expected)

    def test_formats_that_are_refused(self):
        for kind, code, rows, palette in [
            ("png", 0x408, GRAY, b""),
            ("jpeg", 0x001, PACKED, b""),
            ("jpeg", 0x008, GRAY, PALETTE),
            ("tiff", 0x108, GRAY, b""),
        ]:
            with self.subTest(kind=kind, code=hex(code)):
                self.assertRaises(Refused, self.encode, kind, code, rows, palette)


if __name__ == "__main__":
    unittest.main()
