"""Our decoders against other programs, on the samples and on the reference files."""

import configparser
import unittest

import numpy
from PIL import Image, ImageCms
from PIL.TiffImagePlugin import BITSPERSAMPLE, COLORMAP, COMPRESSION, EXTRASAMPLES
from PIL.TiffImagePlugin import PHOTOMETRIC_INTERPRETATION, TILEWIDTH

from tests.codec.witness import (
    PROFILES,
    SAMPLES,
    Refused,
    WitnessTest,
    as_rgba,
    from_netpbm,
    from_pillow,
    parse_pams,
    run,
    tiff_tags,
    transicc,
)
from tests.support.places import CORPUS

EVERY_FRAME = 1000
ORIENTATION = 274
# Values of TIFF tags.
SEPARATED, RIGHT_TOP, JPEG = 5, 6, 7


class DecodingTest(WitnessTest):
    def files(self, folder, pattern="*"):
        paths = sorted(path for path in folder.glob(pattern) if path.name != "LICENSE")
        self.assertTrue(paths)
        return paths

    def check_each(self, paths, check, refusals=None):
        """`refusals` names the files that a known limit keeps out, with their messages."""
        for path in paths:
            with self.subTest(path.name):
                if path.stem in (refusals or {}):
                    self.assertRaisesRegex(Refused, refusals[path.stem], self.decode, path)
                else:
                    check(path)

    def check_tiff(self, path):
        ours = self.decode(path)
        tags = tiff_tags(path.read_bytes())
        if tags[PHOTOMETRIC_INTERPRETATION] == SEPARATED:
            return self.check_inks(ours, from_pillow(path, "CMYK"))
        if EXTRASAMPLES in tags or tags[COMPRESSION] == JPEG:
            expected = run("convert", path, "-depth", "8", "rgba:-")
            expected = numpy.frombuffer(expected, numpy.uint8).reshape(ours.shape)
            visible = expected[..., 3:] > 0
            return self.assert_pixels(ours * visible, expected * visible, within=1)
        # Rows and columns are never exchanged: such an image comes as it is stored, mirrored.
        if tags.get(ORIENTATION) == RIGHT_TOP:
            ours = numpy.rot90(ours[:, ::-1], -1)
        expected = from_netpbm(run("tifftopnm", *([] if TILEWIDTH in tags else ["-byrow"]), path))
        # Of 16-bit values, libtiff takes the high byte and netpbm the nearest one.
        has_words = 16 in tags.get(BITSPERSAMPLE, ()) or COLORMAP in tags
        self.assert_pixels(ours, as_rgba(expected), within=int(has_words))

    def check_inks(self, ours, inks):
        """Without a profile, CMYK follows the smooth model behind the table."""
        solids = numpy.array([(0, 174, 239), (234, 0, 136), (255, 240, 0), (35, 31, 32)]) / 255
        nominal = inks[..., numpy.newaxis] / 256
        covered = nominal + 0.32 * nominal * (1 - nominal)
        self.assert_pixels(ours[..., :3], 255 * (1 - covered * (1 - solids)).prod(axis=2), within=4)

    def jpx_components(self, path, shape):
        """The planes of the codestream alone, which the witness then leaves unconverted."""
        data = path.read_bytes()
        source = self.file("a.j2k", data[data.index(b"\xff\x4f\xff\x51") :])
        run("opj_decompress", "-i", source, "-o", self.folder / "b.raw")
        return numpy.dstack(
            numpy.fromfile(self.folder / "b.raw", numpy.uint8).reshape(-1, *shape[:2])
        )

    def check_jpx(self, path):
        ours = self.decode(path)
        if "cmyk" in path.stem:
            return self.assert_pixels(ours, self.jpx_components(path, ours.shape)[..., :4])
        if "lab-alpha" in path.stem:
            lab = self.jpx_components(path, ours.shape)[..., :3] * (100 / 255, 1, 1) - (0, 128, 128)
            expected = transicc(lab.reshape(-1, 3), "-i*Lab", "-o*sRGB").clip(0, 255).round()
            return self.assert_pixels(ours, expected.reshape(ours.shape), within=1)
        run("opj_decompress", "-i", path, "-o", self.folder / "b.png")
        expected = from_netpbm(run("pngtopam", self.folder / "b.png"))
        is_converted = any(word in path.stem for word in ("lab", "ycc", "profile", "gray12"))
        self.assert_pixels(as_rgba(ours), as_rgba(expected), within=2 if is_converted else 0)


class Samples(DecodingTest):
    def test_png_equals_netpbm(self):
        def check(path):
            expected = from_netpbm(run("pngtopam", "-alphapam", path))
            self.assert_pixels(as_rgba(self.decode(path)), as_rgba(expected))

        self.check_each(self.files(SAMPLES / "png"), check)

    def test_jpeg_equals_djpeg(self):
        def check(path):
            is_cmyk = path.stem == "cmyk"
            expected = from_pillow(path, "CMYK") if is_cmyk else from_netpbm(run("djpeg", path))
            self.assert_pixels(self.decode(path), expected)

        self.check_each(self.files(SAMPLES / "jpeg"), check)

    def test_tiff_equals_netpbm_and_imagemagick(self):
        self.check_each(self.files(SAMPLES / "tiff"), self.check_tiff)

    def test_gray_tiff_keeps_its_alpha_and_its_edge_tiles(self):
        pixels = numpy.random.default_rng(3).integers(0, 256, (22, 37, 2), numpy.uint8)
        for channels, depth in (("LA", 8), ("LA", 16), ("L", 16)):
            with self.subTest(channels=channels, depth=depth):
                source, tiff = self.folder / "a.png", self.folder / "a.tif"
                Image.fromarray(pixels).convert(channels).save(source)
                run("convert", source, "-depth", depth, "-define", "tiff:tile-geometry=16x16", tiff)
                self.assert_pixels(self.decode(tiff), as_rgba(pixels[..., : len(channels)]))

    def test_premultiplied_inks_come_out_straight(self):
        def decoded(inks, alpha_kind):
            tiff = self.folder / "a.tif"
            run("convert", "-size", "1x1", "-depth", 8, "cmyka:-", tiff, stdin=bytes([*inks, 51]))
            run("tiffset", "-s", EXTRASAMPLES, 1, alpha_kind, tiff)
            return self.decode(tiff)

        premultiplied, straight = 1, 2
        self.assert_pixels(
            decoded((40, 20, 10, 5), premultiplied), decoded((200, 100, 50, 25), straight)
        )

    def test_tiff_pages_come_in_order(self):
        pages = parse_pams(self.imagetool("decode", SAMPLES / "tiff/pages.tif", Frames=EVERY_FRAME))
        self.assertEqual(len(pages), 3)
        for page, mode in zip(pages, ("RGB", "L")):
            self.assert_pixels(page, as_rgba(from_pillow(SAMPLES / "picture.ppm", mode)))

    def test_cmyk_tiff_goes_through_its_profile(self):
        profile = PROFILES / "default_cmyk.icc"
        inks = Image.open(SAMPLES / "picture.ppm").convert("CMYK")
        inks.save(self.folder / "a.tif", icc_profile=profile.read_bytes())
        no_precalculation = 0x0100
        expected = ImageCms.profileToProfile(
            inks,
            str(profile),
            ImageCms.createProfile("sRGB"),
            outputMode="RGB",
            flags=no_precalculation,
        )
        self.assert_pixels(
            self.decode(self.folder / "a.tif")[..., :3], numpy.array(expected), within=1
        )

    def test_gif_equals_netpbm(self):
        # Noise fills the code table several times; the flat half makes long strings.
        noise = numpy.random.default_rng(2).integers(0, 256, (300, 301), numpy.uint8)
        noise[150:] = 7
        pgm = b"P5 301 300 255\n" + noise.tobytes()
        cleared = self.file("cleared.gif", run("pamtogif", "-interlace", stdin=pgm))
        kept_full = self.file("kept-full.gif", run("pamtogif", "-noclear", stdin=pgm))

        def check(path):
            self.assert_pixels(self.decode(path), as_rgba(from_netpbm(run("giftopnm", path))))

        self.check_each([*self.files(SAMPLES / "gif"), cleared, kept_full], check)

    def test_bmp_equals_netpbm(self):
        def check(path):
            # netpbm does not take runs that reach into the padding of a row.
            reader = ("convert", path, "ppm:-") if "rle" in path.stem else ("bmptopnm", path)
            expected = from_netpbm(run(*reader))
            self.assert_pixels(as_rgba(self.decode(path)), as_rgba(expected))

        self.check_each(self.files(SAMPLES / "bmp"), check)

    def test_jpeg_2000_equals_opj_decompress(self):
        self.check_each(self.files(SAMPLES / "jpx"), self.check_jpx)

    def test_bad_input_gets_one_line(self):
        self.assertRaisesRegex(Refused, "known format", self.decode, b"plain text")
        self.assertRaises(Refused, self.decode, self.folder / "missing")
        for kind in ("png", "jpeg", "tiff", "gif", "bmp", "jpx"):
            with self.subTest(kind):
                self.assertRaises(
                    Refused, self.decode, self.files(SAMPLES / kind)[0].read_bytes()[:40]
                )


@unittest.skipUnless(CORPUS.is_dir(), "the reference files are absent")
class ReferenceFiles(DecodingTest):
    def test_bmp(self):
        def check(path):
            expected = from_pillow(CORPUS / "bmp/expected" / f"{path.stem}.png", "RGB")
            self.assert_pixels(self.decode(path), expected, within=7 if "16" in path.stem else 0)

        # The later headers are read only when they do not count their colours.
        refusals = dict.fromkeys(["pal8v4", "pal8v5"], "Unsupported Bmp File")
        self.check_each(self.files(CORPUS / "bmp/good"), check, refusals)

    def test_gif(self):
        def expected_frames(path):
            case = configparser.ConfigParser(interpolation=None)
            case.read(path.with_suffix(".conf"))
            names = filter(None, case["config"]["frames"].split(","))
            return [(path.parent / case[name]["pixels"]).read_bytes() for name in names]

        def check(path):
            # A frame that is shown may be made of several of the file's images.
            screens = parse_pams(self.imagetool("decode", path, Frames=EVERY_FRAME))
            screens = iter((screen * (screen[..., 3:] > 0)).tobytes() for screen in screens)
            for frame in expected_frames(path):
                self.assertIn(frame, screens)

        refusals = dict.fromkeys(["image-outside-bg", "image-overlap-bg"], "Out Of LSD")
        # Even an empty frame must have its code size and block terminator.
        refusals |= {f"image-zero-{name}": "ends too soon" for name in ("width", "height", "size")}
        paths = filter(expected_frames, self.files(CORPUS / "gif", "*.gif"))
        self.check_each(paths, check, refusals)

    def test_tiff(self):
        self.check_each(self.files(CORPUS / "tiff"), self.check_tiff)

    def test_jpeg_2000(self):
        # OpenJPEG, and so the witness too, takes no tile of more than 255 parts.
        refusals = {"openjpeg-lossless-rgba-u8-prog0-tile-part-index-overflow": "not supported"}
        self.check_each(self.files(CORPUS / "jpeg2000"), self.check_jpx, refusals)


if __name__ == "__main__":
    unittest.main()
