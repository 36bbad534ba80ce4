"""Usage: make_samples.py FOLDER

Has other programs write small images in every format, a subfolder for each. They are the seeds of
the fuzzers and the input of tests.
"""

import io
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import numpy
from PIL import Image

WIDTH, HEIGHT = 37, 22
PROFILES = Path("/usr/share/color/icc/ghostscript")


def picture():
    """Gradients, an edge and a little noise, with every degree of transparency."""
    y, x = numpy.mgrid[:HEIGHT, :WIDTH]
    noise = numpy.random.default_rng(1).integers(0, 12, x.shape)
    planes = [x * 6 + noise, y * 11, numpy.where(x > y + 8, 230, 20), 255 - (x + y) * 255 // 57]
    return Image.fromarray(numpy.dstack(planes).astype(numpy.uint8), "RGBA")


RGBA = picture()
RGB, GRAY, BILEVEL = (RGBA.convert(mode) for mode in ("RGB", "L", "1"))


def saved(image, kind, **options):
    stream = io.BytesIO()
    image.save(stream, kind, **options)
    return stream.getvalue()


def piped(data, *commands):
    for command in commands:
        data = subprocess.run(command.split(), input=data, capture_output=True, check=True).stdout
    return data


def converted(data, source, dest, command):
    """Runs a program that wants files; `command` names them `source` and `dest`."""
    with tempfile.TemporaryDirectory() as folder:
        Path(folder, source).write_bytes(data)
        subprocess.run(command.split(), cwd=folder, capture_output=True, check=True)
        return Path(folder, dest).read_bytes()


PPM, PGM, PBM = (saved(image, "PPM") for image in (RGB, GRAY, BILEVEL))


def png_samples():
    yield "rgba.png", saved(RGBA, "PNG")
    yield "gray-alpha.png", saved(RGBA.convert("LA"), "PNG")
    yield "palette-alpha.png", saved(RGBA.quantize(14), "PNG", bits=4)
    yield "gray-key.png", saved(GRAY, "PNG", transparency=GRAY.getpixel((3, 3)))
    yield "bilevel-interlaced.png", piped(PBM, "pnmtopng -interlace")
    yield "gray2.png", piped(PGM, "pamdepth 3", "pnmtopng -force")
    yield "rgb16-interlaced.png", piped(PPM, "pamdepth 65535", "pnmtopng -force -interlace")
    yield "gamma-background.png", piped(PPM, "pnmtopng -force -gamma=0.8 -background=red")


def jpeg_samples():
    yield "baseline.jpg", piped(PPM, "cjpeg")
    yield "gray.jpg", piped(PGM, "cjpeg")
    yield "progressive.jpg", piped(PPM, "cjpeg -progressive -sample 2x1")
    yield "restarts.jpg", piped(PPM, "cjpeg -restart 2B -sample 1x1")
    yield "rgb.jpg", piped(PPM, "cjpeg -rgb")
    exif = Image.Exif()
    exif[271] = "Maker"
    profile = (PROFILES / "sgray.icc").read_bytes()
    yield "cmyk.jpg", saved(RGB.convert("CMYK"), "JPEG", exif=exif, icc_profile=profile)


def tiff_samples():
    def copied(image, options):
        return converted(saved(image, "TIFF"), "a.tif", "b.tif", f"tiffcp {options} a.tif b.tif")

    yield "rgba-lzw.tif", copied(RGBA, "-c lzw:2 -r 5")
    yield "rgba-planes.tif", copied(RGBA, "-p separate -c zip -B")
    yield "rgb-tiles.tif", copied(RGB, "-t -w 16 -l 16 -c packbits")
    yield "gray-alpha.tif", saved(RGBA.convert("LA"), "TIFF")
    yield "palette.tif", saved(RGB.quantize(30), "TIFF")
    yield "fax.tif", copied(BILEVEL, "-c g3:2d")
    yield "jpeg.tif", copied(RGB, "-c jpeg -r 16")
    yield "cmyk-tiles.tif", copied(RGB.convert("CMYK"), "-t -w 16 -l 16")
    yield "cmyk-planes.tif", copied(RGB.convert("CMYK"), "-p separate -r 7")
    tags = {270: "A picture", 271: "Maker", 272: "Model", 282: 118.5, 283: 59, 296: 3}
    yield "pages.tif", saved(
        RGB, "TIFF", save_all=True, append_images=[GRAY, BILEVEL], tiffinfo=tags
    )


def gif_samples():
    yield "plain.gif", piped(saved(RGB.quantize(200).convert("RGB"), "PPM"), "pamtogif")
    yield "interlaced.gif", piped(PBM, "pamtogif -interlace -comment=words")
    frames = [RGB.rotate(angle).quantize(16) for angle in (0, 40, 80)]
    yield "animated.gif", saved(
        frames[0], "GIF", save_all=True, append_images=frames[1:], duration=50
    )


def bmp_samples():
    few_colors = saved(RGB.quantize(16).convert("RGB"), "PPM")
    yield "bilevel.bmp", piped(PBM, "ppmtobmp")
    yield "palette4.bmp", piped(few_colors, "ppmtobmp -bpp=4")
    yield "os2.bmp", piped(few_colors, "ppmtobmp -os2 -bpp=8")
    yield "rle8.bmp", piped(saved(RGB.quantize(40), "PNG"), "convert png:- -compress RLE bmp3:-")
    yield "rgb24.bmp", piped(PPM, "ppmtobmp -bpp=24")


def box(kind, contents):
    return struct.pack(">I", 8 + len(contents)) + kind + contents


def jp2(codestream, components, *boxes):
    """A JP2 file around an 8-bit codestream, with these boxes in its header."""
    header = box(b"ihdr", struct.pack(">IIHBBBB", HEIGHT, WIDTH, components, 7, 7, 0, 0))
    return (
        box(b"jP  ", b"\r\n\x87\n")
        + box(b"ftyp", b"jp2 \0\0\0\0jp2 ")
        + box(b"jp2h", header + b"".join(boxes))
        + box(b"jp2c", codestream)
    )


def jpx_samples():
    def coded(data, source="a.pnm", dest="b.j2k", options=""):
        return converted(data, source, dest, f"opj_compress -i {source} -o {dest} -n 3 {options}")

    def space(number):
        return box(b"colr", struct.pack(">BBBI", 1, 0, 0, number))

    rgb, gray = coded(PPM, options="-mct 0"), coded(PGM)
    yield "rgb.j2k", rgb
    yield "rgba-tiles.jp2", coded(saved(RGBA, "PNG"), "a.png", "b.jp2", "-t 16,16")
    yield "lossy-offset.jp2", coded(PPM, dest="b.jp2", options="-I -r 4 -d 3,5")
    yield "gray12.jp2", coded(piped(PGM, "pamdepth 4095"), dest="b.jp2")
    yield "signed.j2k", coded(GRAY.tobytes(), "a.raw", options=f"-F {WIDTH},{HEIGHT},1,8,s")
    yield "ycc.jp2", jp2(rgb, 3, space(18))
    yield "lab.jp2", jp2(rgb, 3, space(14))
    yield "profile.jp2", jp2(rgb, 3, box(b"colr", b"\2\0\0" + (PROFILES / "a98.icc").read_bytes()))
    entries = bytes(value for i in range(256) for value in (255 - i, i, i // 2))
    palette = box(b"pclr", struct.pack(">HBBBB", 256, 3, 7, 7, 7) + entries)
    mapping = box(b"cmap", b"".join(struct.pack(">HBB", 0, 1, column) for column in range(3)))
    wide_pixels = box(b"res ", box(b"resd", struct.pack(">4H2b", 30, 1, 2, 1, 2, 3)))
    yield "palette.jp2", jp2(gray, 1, space(16), palette, mapping, wide_pixels)


def stream_samples():
    """Streams behind the settings that their fuzzers take from the first bytes."""

    def strip(image, compression):
        tiff = saved(image, "TIFF", compression=compression)
        tags = Image.open(io.BytesIO(tiff)).tag_v2
        return tiff[tags[273][0] :][: tags[279][0]]

    def settings(mode, flags):
        return bytes([WIDTH, 0, HEIGHT, mode, flags, 1, 8, WIDTH])

    yield "fax/g3", settings(1, 1) + strip(BILEVEL, "group3")
    yield "fax/g4", settings(0, 0) + strip(BILEVEL, "group4")
    yield "lzw/plain", settings(0, 1) + strip(RGB, "tiff_lzw")
    yield "lzw/repeats", settings(2, 1) + strip(Image.new("L", (200, 100)), "tiff_lzw")
    for predictor in (0, 2, 12):
        yield f"flate/{predictor}", settings(predictor, 0) + zlib.compress(bytes(range(5)) * 99)


def icc_samples():
    for name in ("a98.icc", "sgray.icc", "lab.icc", "ps_cmyk.icc"):
        yield name, (PROFILES / name).read_bytes()


def main(folder):
    shutil.rmtree(folder, ignore_errors=True)
    makers = {"png": png_samples, "jpeg": jpeg_samples, "tiff": tiff_samples, "gif": gif_samples}
    makers |= {"bmp": bmp_samples, "jpx": jpx_samples, "icc": icc_samples, ".": stream_samples}
    for subfolder, samples in makers.items():
        for name, data in samples():
            path = folder / subfolder / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    (folder / "picture.ppm").write_bytes(PPM)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
