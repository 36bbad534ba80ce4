"""Makes the sixteen built-in fonts from freely licensed ones, and a C++ file that embeds them.

Usage: make_fonts.py OUTPUT_FOLDER

The fonts are cut down, renamed as their licences ask of a modified font, and keep their copyright
and licence notices. They carry no hints: the engine wants outlines that are right at any size.
"""

import argparse
import unicodedata
from pathlib import Path
from typing import Callable, NamedTuple

from fontTools import subset
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont

import design_axes

SOURCE_FOLDER = Path("/usr/share/fonts/truetype")
NOTICE_NAME_IDS = {"copyright": 0, "licenseDescription": 13, "licenseInfoURL": 14}
TIMESTAMP = 3786825600  # A fixed date keeps the build reproducible.


def span(first, last):
    return set(range(first, last + 1))


def characters(text):
    return {ord(character) for character in text}


def code_page(name):
    text = bytes(range(256)).decode(name, errors="ignore")
    return {ord(character) for character in text if unicodedata.category(character) != "Cc"}


LATIN = code_page("cp1252") | code_page("mac_roman") | span(0x100, 0x17F) | characters("−")
SYMBOLS = (
    characters(" !#%&()+,./0123456789:;<=>?[]_{|}¬°±µ×÷ƒϑϒϕϖ•…′″⁄€©®™ℑ℘ℜℵ◊♠♣♥♦")
    | characters("←↑→↓↔↵⇐⇑⇒⇓⇔∀∂∃∅∆∇∈∉∋∏∑−∗√∝∞∠∧∨∩∪∫∴∼≅≈≠≡≤≥⊂⊃⊄⊆⊇⊕⊗⊥⋅⌠⌡⟨⟩")
    | span(0x391, 0x3A9)
    | span(0x3B1, 0x3C9)
    | span(0x239B, 0x23AE)
)
DINGBATS = characters(" →↔↕■▲▼◆●◗★☎☛☞♠♣♥♦") | span(0x2460, 0x2469) | span(0x2701, 0x27BE)


class Recipe(NamedTuple):
    name: str
    family: str
    style: str
    source: str
    repertoire: set
    make: Callable


def load_subset(recipe):
    font = TTFont(SOURCE_FOLDER / recipe.source, recalcTimestamp=False)
    options = subset.Options(
        hinting=False, glyph_names=True, notdef_outline=True, layout_features=[], name_IDs=["*"]
    )
    options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "MATH", "gasp", "kern"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=recipe.repertoire)
    subsetter.subset(font)
    return font


def names_for(recipe, source):
    notices = {key: source["name"].getDebugName(id_) for key, id_ in NOTICE_NAME_IDS.items()}
    return {
        "familyName": recipe.family,
        "styleName": recipe.style,
        "uniqueFontIdentifier": recipe.name,
        "fullName": f"{recipe.family} {recipe.style}",
        "psName": recipe.name,
        **notices,
    }


def cubic_outlines(source):
    glyphs = source.getGlyphSet()
    outlines = {}
    for name in source.getGlyphOrder():
        pen = T2CharStringPen(glyphs[name].width, glyphs)
        glyphs[name].draw(pen)
        outlines[name] = pen.getCharString()
    return outlines


def static_font(recipe):
    """An OpenType font with compact cubic outlines."""
    source = load_subset(recipe)
    builder = FontBuilder(source["head"].unitsPerEm, isTTF=False)
    builder.updateHead(macStyle=source["head"].macStyle, created=TIMESTAMP, modified=TIMESTAMP)
    builder.setupGlyphOrder(source.getGlyphOrder())
    builder.setupCharacterMap(source.getBestCmap())
    builder.setupCFF(recipe.name, {"FamilyName": recipe.family}, cubic_outlines(source), {})
    builder.setupNameTable(names_for(recipe, source), mac=False)
    for table in ("hmtx", "hhea", "OS/2"):
        builder.font[table] = source[table]
    post = source["post"]
    builder.setupPost(italicAngle=post.italicAngle, isFixedPitch=post.isFixedPitch)
    return builder.font


def variable_font(weights):
    """The maker of a font with a weight axis over `weights` and a width axis."""

    def make(recipe):
        font = load_subset(recipe)
        builder = FontBuilder(font=font)
        builder.setupNameTable(names_for(recipe, font), mac=False)
        design_axes.add_axes(builder, weights)
        return font

    return make


def text_family(family, source):
    stem = family.replace(" ", "") + "OTF"
    for style in ("Regular", "Bold", "Bold Italic", "Italic"):
        suffix = style.replace(" ", "")
        name = stem if style == "Regular" else f"{stem}-{suffix}"
        if name == "VelmoSansOTF-BoldItalic":
            name = "VelmoSansPS-BoldItalic"
        yield Recipe(name, family, style, f"liberation2/{source}-{suffix}.ttf", LATIN, static_font)


def single(name, family, source, repertoire, make):
    return Recipe(name, family, "Regular", source, repertoire, make)


# The font mapper asks the serif font for four fifths of a weight, so its axis is laid out that way.
SERIF_WEIGHTS = (160, 320, 720)
SANS_WEIGHTS = (200, 400, 900)

RECIPES = [
    *text_family("Velmo Fixed", "LiberationMono"),
    *text_family("Velmo Sans", "LiberationSans"),
    *text_family("Velmo Serif", "LiberationSerif"),
    single("VelmoSymbolOTF", "Velmo Symbol", "dejavu/DejaVuSans.ttf", SYMBOLS, static_font),
    single("VelmoDingbatsOTF", "Velmo Dingbats", "dejavu/DejaVuSans.ttf", DINGBATS, static_font),
    single(
        "VelmoSerifMM",
        "Velmo Serif MM",
        "liberation2/LiberationSerif-Regular.ttf",
        LATIN,
        variable_font(SERIF_WEIGHTS),
    ),
    single(
        "VelmoSansMM",
        "Velmo Sans MM",
        "liberation2/LiberationSans-Regular.ttf",
        LATIN,
        variable_font(SANS_WEIGHTS),
    ),
]


def embedding_source(programs):
    lines = ["// Made by make_fonts.py.", '#include "graphics/fonts/builtin/font_programs.h"', ""]
    for index, program in enumerate(programs):
        lines.append(f"static const uint8_t kFont{index}[] = {{")
        for start in range(0, len(program), 32):
            lines.append(",".join(map(str, program[start : start + 32])) + ",")
        lines.append("};")
    table = ", ".join(f"kFont{index}" for index in range(len(programs)))
    lines.append(f"constinit const BuiltinFontTable kBuiltinFontPrograms = {{{table}}};")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=Path)
    output = parser.parse_args().output
    output.mkdir(parents=True, exist_ok=True)
    programs = []
    for index, recipe in enumerate(RECIPES):
        font = recipe.make(recipe)
        font.recalcTimestamp = False
        path = output / f"{index}.otf"
        font.save(path)
        programs.append(path.read_bytes())
    (output / "font_programs.cpp").write_text(embedding_source(programs))


if __name__ == "__main__":
    main()
