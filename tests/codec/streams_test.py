"""The stream codecs against Ghostscript's filters and libtiff, and colours against transicc."""

import io
import itertools
import unittest

import numpy
from PIL import Image, ImageCms

from tests.codec.witness import PROFILES, WitnessTest, run, tiff_tags, transicc

RANDOM = numpy.random.default_rng(4)


def every_run_length():
    """Rows with a run of each length in each colour, then rows that drift and rows of noise."""
    width = 5400
    columns = numpy.arange(width)
    rows = []
    for length in [*range(130), *range(128, 2700, 64), *range(191, 2700, 64), 5200]:
        rows += [(columns >= length) & (columns < 2 * length), columns < 0]
    edges = numpy.sort(RANDOM.integers(0, width, 200))
    for _ in range(40):
        edges = numpy.sort(edges + RANDOM.integers(-4, 5, edges.size))
        rows.append(numpy.searchsorted(edges, columns) % 2 == 1)
    rows += [*(RANDOM.random((4, width)) < 0.5), columns >= 0]
    return numpy.array(rows)[:, : width - 3]


INK = every_run_length()
PAGE_SIZE = {"Columns": INK.shape[1], "Rows": INK.shape[0]}
# Noise, zeros and repeats, long enough to fill the LZW table several times.
MIXED = b"".join(
    bytes(RANDOM.integers(0, levels, size, numpy.uint8))
    for levels, size in [(256, 9000), (1, 40001), (2, 30000), (5, 129), (1, 300), (256, 3)]
)


class StreamTest(WitnessTest):
    def ghostscript(self, name, data, **parameters):
        """Runs `data` through one of Ghostscript's filters."""
        entries = " ".join(f"/{key} {str(value).lower()}" for key, value in parameters.items())
        source, dest = "(%stdin) (r) file", "(%stdout) (w) file"
        applied = f" << {entries} /CloseTarget true >> /{name} filter"
        source, dest = (source + applied, dest) if "Decode" in name else (source, dest + applied)
        program = f"""/source {source} def /dest {dest} def /block 4096 string def
            {{ source block readstring exch dest exch writestring not {{ exit }} if }} loop
            dest closefile"""
        return run("gs", "-q", "-dNODISPLAY", "-dBATCH", "-c", program, stdin=data)

    def assert_ink(self, rows, black_is_1):
        bits = numpy.unpackbits(numpy.frombuffer(rows, numpy.uint8).reshape(len(INK), -1), axis=1)
        self.assertTrue(numpy.array_equal(bits[:, : INK.shape[1]], INK if black_is_1 else ~INK))

    def test_fax_decodes_what_ghostscript_encodes(self):
        packed = numpy.packbits(~INK, axis=1).tobytes()
        # Ghostscript writes the tag bits of mixed coding only together with end-of-line codes.
        for k, end_of_line, align in [
            (-1, 0, 0),
            (-1, 0, 1),
            (0, 0, 0),
            (0, 1, 0),
            (0, 0, 1),
            (3, 1, 0),
            (3, 1, 1),
        ]:
            with self.subTest(k=k, end_of_line=end_of_line, align=align):
                flags = {"EndOfLine": bool(end_of_line), "EncodedByteAlign": bool(align)}
                coded = self.ghostscript("CCITTFaxEncode", packed, K=k, **flags, **PAGE_SIZE)
                flags = {name: int(value) for name, value in flags.items()}
                self.assert_ink(
                    self.imagetool("decode-fax", coded, K=k, **flags, **PAGE_SIZE), False
                )

    def test_fax_codes_equal_libtiff(self):
        def libtiff(compression):
            stream = io.BytesIO()
            Image.fromarray(INK).save(stream, "TIFF", compression=compression, strip_size=1 << 30)
            tags = tiff_tags(stream.getvalue())
            return stream.getvalue()[tags[273][0] :][: tags[279][0]]

        for k, compression in [(0, "group3"), (-1, "group4")]:
            rows = self.imagetool("decode-fax", libtiff(compression), K=k, BlackIs1=1, **PAGE_SIZE)
            self.assert_ink(rows, True)

        ours = self.imagetool("encode-fax", numpy.packbits(~INK, axis=1).tobytes(), **PAGE_SIZE)
        theirs = libtiff("group4")
        # Theirs goes on with the three bytes of an end-of-block code, which starts with zeros.
        self.assertEqual(ours, theirs[:-3])
        self.assert_ink(
            self.ghostscript("CCITTFaxDecode", ours, K=-1, EndOfBlock=False, **PAGE_SIZE), False
        )

    def test_ghostscript_reads_our_filters(self):
        for ours, theirs in [
            ("flate", "Flate"),
            ("runlength", "RunLength"),
            ("ascii85", "ASCII85"),
        ]:
            for data in (MIXED, MIXED[:-1], MIXED[:-2], MIXED[:-3], b""):
                with self.subTest(ours, size=len(data)):
                    coded = self.imagetool(f"encode-{ours}", data)
                    self.assertEqual(self.ghostscript(f"{theirs}Decode", coded), data)

    def test_lzw(self):
        data = MIXED + bytes(3_000_000)
        for early_change in (0, 1):
            coded = self.ghostscript("LZWEncode", data, EarlyChange=early_change)
            self.assertTrue(self.imagetool("decode-lzw", coded, EarlyChange=early_change) == data)

    def test_predictors(self):
        tiff = itertools.product([2], [1, 3], [1, 2, 4, 8, 16])
        png = [*((number, 3, 8) for number in range(10, 16)), (14, 1, 2), (13, 2, 16)]
        for predictor, colors, bits in [*tiff, *png]:
            with self.subTest(predictor=predictor, colors=colors, bits=bits):
                settings = {"Predictor": predictor, "Colors": colors, "BitsPerComponent": bits}
                settings["Columns"] = 24
                row_bytes = 3 * colors * bits
                data = MIXED[: 12 * row_bytes]
                coded = self.ghostscript("FlateEncode", data, **settings)
                self.assertEqual(self.imagetool("decode-flate", coded, **settings), data)
                # The image's rows may be as long as the predictor's, shorter or longer.
                for rows in (12, 18, 4):
                    size = {"Rows": rows, "RowBytes": len(data) // rows}
                    self.assertEqual(
                        self.imagetool("decode-flate-rows", coded, **settings, **size), data
                    )


class ColorTest(WitnessTest):
    RGB, GRAY, CMYK = (PROFILES / name for name in ("a98.icc", "sgray.icc", "default_cmyk.icc"))

    def compare(self, components, transicc_options, **settings):
        pixels = RANDOM.integers(0, 256, (300, components), numpy.uint8)
        # transicc counts inks in per cent.
        theirs = transicc(pixels / 2.55 if components == 4 else pixels, *transicc_options)
        theirs = theirs * 2.55 if theirs.shape[1] == 4 else theirs[:, ::-1]
        ours = self.imagetool("convert-colors", pixels.tobytes(), Components=components, **settings)
        ours = numpy.frombuffer(ours, numpy.uint8).reshape(theirs.shape)
        self.assert_pixels(ours, theirs.clip(0, 255).round(), within=1)

    def test_to_srgb(self):
        for profile, components in [(self.RGB, 3), (self.GRAY, 1), (self.CMYK, 4)]:
            with self.subTest(profile.name):
                options = [f"-i{profile}", "-o*sRGB", "-t1"]
                self.compare(components, options, Source=profile, Intent=1)

    def test_to_cmyk(self):
        options = [f"-i{self.RGB}", f"-o{self.CMYK}"]
        self.compare(3, options, Source=self.RGB, Dest=self.CMYK)

    def test_proofing(self):
        soft_proofing, no_precalculation = 0x4000, 0x0100
        flags, intent, proof_intent = soft_proofing | no_precalculation, 0, 1
        rgb, cmyk = str(self.RGB), str(self.CMYK)
        transform = ImageCms.buildProofTransform(
            rgb, rgb, cmyk, "RGB", "RGB", intent, proof_intent, flags
        )
        pixels = RANDOM.integers(0, 256, (1, 300, 3), numpy.uint8)
        theirs = numpy.array(transform.apply(Image.fromarray(pixels)))
        settings = {"Source": rgb, "Dest": rgb, "Proof": cmyk, "ProofIntent": proof_intent}
        ours = self.imagetool(
            "proof-colors", pixels[..., ::-1].tobytes(), ProofFlags=flags, **settings
        )
        self.assertEqual(ours, theirs[..., ::-1].tobytes())
        self.assertFalse(numpy.array_equal(theirs, pixels))


if __name__ == "__main__":
    unittest.main()
