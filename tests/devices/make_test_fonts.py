"""Writes the tiny fonts that the tests pretend are installed. Usage: make_test_fonts.py FOLDER"""

import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection

LATIN_1, JAPANESE, SIMPLIFIED_CHINESE, KOREAN = 1 << 0, 1 << 17, 1 << 18, 1 << 19
COLLECTION_SIZE = 20

# Family, PostScript name and code pages.
SINGLE_FONTS = {
    "plain.ttf": ("Quill Sans",),
    "localised.ttf": ("Écriture", "CursivePS"),
    "standard.ttf": ("Arial",),
    "gothic.ttf": ("MS Gothic", None, JAPANESE),
    "mincho.ttf": ("MS PMincho", None, JAPANESE),
    "kai.ttf": ("KaiTi_GB2312", None, SIMPLIFIED_CHINESE),
    "hei.ttf": ("SimHei", None, SIMPLIFIED_CHINESE),
    "gulim.ttf": ("Gulim", None, KOREAN),
}


def triangle():
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.lineTo((250, 700))
    pen.lineTo((500, 0))
    pen.closePath()
    return pen.glyph()


def font(family, postscript_name=None, code_pages=LATIN_1):
    builder = FontBuilder(1000)
    glyphs = [".notdef", "A"]
    builder.setupGlyphOrder(glyphs)
    builder.setupCharacterMap({ord("A"): "A"})
    builder.setupGlyf({name: triangle() for name in glyphs})
    builder.setupHorizontalMetrics({name: (600, 0) for name in glyphs})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable(
        {
            "familyName": family,
            "styleName": "Regular",
            "fullName": family,
            "psName": postscript_name or family.replace(" ", ""),
        }
    )
    builder.setupOS2(usWinAscent=800, usWinDescent=200, ulCodePageRange1=code_pages, fsType=0)
    builder.setupPost()
    return builder.font


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for file, description in SINGLE_FONTS.items():
        font(*description).save(folder / file)

    members = TTCollection()
    members.fonts = [font(f"Member {index}") for index in range(COLLECTION_SIZE)]
    members.save(folder / "members.ttc")


if __name__ == "__main__":
    main()
