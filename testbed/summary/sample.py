"""A short report that three people have reviewed, with every type of comment.

Run as `sample.py FOLDER`, it writes sample.pdf there.
"""

import sys
from pathlib import Path

from PIL import ImageFont

from testbed.summary.pdf_file import PdfFile, Text, standard_font

RED, GREEN, BLUE, YELLOW = (0.84, 0.2, 0.2), (0.1, 0.6, 0.3), (0.12, 0.44, 0.71), (1, 0.88, 0.3)
FONTS = {"Body": "Times-Roman", "Bold": "Helvetica-Bold", "Helv": "Helvetica"}
LEFT, TEXT_WIDTH, BODY_SIZE, LEADING = 72, 468, 12, 17
# Has the widths of Times-Roman.
BODY_METRICS = ImageFont.truetype(
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    1000,
    layout_engine=ImageFont.Layout.BASIC,
)

# Who wrote a comment, and when.
MARTA = ("Marta Nowak", "D:20240311091500")
JOSE = ("José Ibáñez", "D:20240312143005")
KEN = ("Ken Sato", "D:20240313160240")


def numbers(*values):
    return " ".join(f"{value:g}" for value in values)


def show(font, size, x, y, text, colour=(0, 0, 0)):
    return f"BT {numbers(*colour)} rg /{font} {size} Tf {numbers(x, y)} Td ({text}) Tj ET\n"


def path(points):
    return " ".join(f"{numbers(*point)} {'l' if i else 'm'}" for i, point in enumerate(points))


def stroke(colour, outline, width=1.5):
    return f"{numbers(*colour)} RG {width} w 1 J 1 j {outline} S\n"


def bounds(points, margin=3):
    xs, ys = zip(*points)
    return min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin


def flat(points):
    return [number for point in points for number in point]


def body_width(text):
    return sum(map(BODY_METRICS.getlength, text)) * BODY_SIZE / 1000


class Page:
    """Is filled from the top down; comments then find their places by the words that they mark."""

    def __init__(self, file):
        self.file, self.content, self.lines, self.annotations, self.y = file, "", [], [], 720

    def heading(self, text, size=14):
        self.y -= 10
        self.content += show("Bold", size, LEFT, self.y, text, BLUE)
        self.y -= size + 10

    def paragraph(self, text):
        lines = [""]
        for word in text.split():
            if body_width(lines[-1] + word) > TEXT_WIDTH:
                lines.append("")
            lines[-1] += word + " "
        for line in lines:
            self.content += show("Body", BODY_SIZE, LEFT, self.y, line)
            self.lines.append((line, self.y))
            self.y -= LEADING
        self.y -= 10

    def box_of(self, words):
        line, y = next((line, y) for line, y in self.lines if words in line)
        left = LEFT + body_width(line[: line.index(words)])
        return left, y - 4, left + body_width(words), y + 11

    def comment(self, subtype, reviewer, text, rect, drawing, subject=None, **entries):
        entries = {"Subj": Text(subject or subtype), "Rect": rect, **entries}
        resources = {
            "Font": {name: standard_font(FONTS[name]) for name in FONTS if f"/{name} " in drawing},
            "ExtGState": {"Marker": {"BM": "Multiply"}},
        }
        appearance = self.file.form(drawing, rect, Resources=resources)
        return self._add(subtype, reviewer, text, AP={"N": appearance}, **entries)

    def reply(self, parent, reviewer, text, **entries):
        return self._add("Text", reviewer, text, IRT=parent, Rect=(0, 0, 0, 0), F=2, **entries)

    def review(self, parent, reviewer, state):
        text = f"{state} set by {reviewer[0]}"
        return self.reply(parent, reviewer, text, State=Text(state), StateModel=Text("Review"))

    def note(self, reviewer, text, x, y):
        lines = "".join(
            stroke((0.5, 0.4, 0), path([(x + 5, y + h), (x + 15, y + h)]), 1) for h in (6, 11)
        )
        drawing = f"{numbers(*YELLOW)} rg 0.7 0.54 0 RG {numbers(x + 1, y + 1)} 18 15 re B\n{lines}"
        return self.comment("Text", reviewer, text, (x, y, x + 20, y + 17), drawing, "Note")

    def mark(self, subtype, reviewer, text, words):
        left, bottom, right, top = rect = self.box_of(words)
        wave = [(x, bottom + 0.7 + x % 4) for x in range(int(left) // 2 * 2, int(right), 2)]
        area = numbers(left, bottom, right - left, top - bottom)
        drawing = {
            "Highlight": f"/Marker gs {numbers(*YELLOW)} rg {area} re f",
            "Underline": stroke(GREEN, path([(left, bottom + 1), (right, bottom + 1)])),
            "StrikeOut": stroke(RED, path([(left, bottom + 7), (right, bottom + 7)])),
            "Squiggly": stroke(RED, path(wave), 0.8),
        }[subtype]
        corners = (left, top, right, top, left, bottom, right, bottom)
        return self.comment(subtype, reviewer, text, rect, drawing, QuadPoints=corners)

    def shape(self, subtype, reviewer, text, points, colour=RED, **entries):
        outline = path(points) + (" h" if subtype in ("Square", "Polygon") else "")
        return self.comment(
            subtype, reviewer, text, bounds(points), stroke(colour, outline), **entries
        )

    def finish(self, number):
        footer = show("Helv", 9, LEFT, 48, f"Mill Lane footbridge, page {number}", (0.5, 0.5, 0.5))
        self.file.add_page(
            Contents=self.file.stream(self.content + footer), Annots=self.annotations
        )

    def _add(self, subtype, reviewer, text, **entries):
        author, date = reviewer
        common = {"Type": "Annot", "Subtype": subtype, "T": Text(author), "M": Text(date)}
        self.annotations.append(self.file.add({**common, "Contents": Text(text), **entries}))
        return self.annotations[-1]


def proposal(page):
    page.heading("A new footbridge for Mill Lane", 22)
    page.paragraph(
        "The timber bridge at Mill Lane was built in 1962 and closed last November, when an "
        "inspection found rot in both main beams. About 1,400 people crossed it each day. They now "
        "walk to the road bridge, which adds twelve minutes to the way to school."
    )
    page.heading("What we propose")
    page.paragraph(
        "We recommend a single steel arch with a span of 34 metres and a deck wide enough for "
        "bicycles and wheelchairs to pass. It needs no pier in the river, so the work can go on in "
        "all seasons without disturbing the spawning grounds."
    )
    page.paragraph(
        "The arch is is delivered in two halves and lifted into place in one night. The old "
        "abutments are very unique and will be kept as viewing platforms."
    )
    page.heading("Cost and schedule")
    page.paragraph(
        "The estimate is 1.2 million, of which the county pays half. If the council decides in "
        "April, the bridge can open before the end of next summer."
    )
    page.paragraph(
        "Repairing the timber bridge would cost a third as much, but would last only fifteen years "
        "and leave the steps at both ends. We do not recommend it."
    )

    count = page.mark(
        "Highlight", MARTA, "Is this the 2019 count? It seems low to me.", "1,400 people"
    )
    page.reply(
        count, JOSE, "It is. The counter showed 1,850 a day last September; I will update it."
    )
    page.review(page.review(count, JOSE, "Accepted"), MARTA, "Completed")
    page.mark(
        "Underline", KEN, "Give the clear width: the standard asks for 3.5 m.", "deck wide enough"
    )
    page.mark("StrikeOut", JOSE, "Doubled word.", "is is")
    page.mark("Squiggly", MARTA, "Perhaps “listed as a monument”?", "very unique")
    _, y, x, _ = page.box_of("1.2 million")
    caret = f"0 0 0 rg {path([(x - 4, y - 2), (x, y + 6), (x + 4, y - 2)])} f"
    page.comment(
        "Caret", KEN, "euros, before tax", (x - 4, y - 2, x + 4, y + 6), caret, "Insertion", C=BLUE
    )
    note = page.note(
        MARTA,
        "The council will ask about upkeep. Please add a short table that compares both options "
        "over sixty years, with painting, new decking and inspections.\r\n"
        "The figures are in my memo.",
        545,
        page.box_of("Repairing")[1],
    )
    page.reply(page.reply(note, KEN, "I can have that ready by Friday."), MARTA, "Thank you!")
    stamp = stroke(GREEN, "382 252 146 40 re", 3) + show("Bold", 22, 394, 264, "REVIEWED", GREEN)
    page.comment(
        "Stamp", JOSE, "Ready for the council after these changes.", (378, 248, 532, 296), stamp
    )


def drawing_sheet(page):
    page.heading("Elevation, seen from upstream")
    page.paragraph(
        "The deck hangs from the arch on seven pairs of cables and clears the highest flood."
    )
    arch = [(x, 470 + 110 * (1 - ((x - 306) / 180) ** 2)) for x in range(126, 487, 9)]
    banks = [
        (72, 468),
        (130, 468),
        (190, 400),
        (422, 400),
        (482, 468),
        (540, 468),
        (540, 380),
        (72, 380),
    ]
    page.content += f"0.75 0.87 0.97 rg 150 400 312 28 re f 0.8 0.74 0.62 rg {path(banks)} f\n"
    page.content += "".join(
        stroke((0.5,) * 3, path([(x, 470), (x, y)]), 0.7) for x, y in arch[5:-1:5]
    )
    page.content += stroke(BLUE, path(arch), 5) + stroke(
        (0.2,) * 3, path([(100, 470), (512, 470)]), 4
    )

    label = f"1 1 0.9 rg 381 611 158 26 re f\n{stroke(RED, '381 611 158 26 re', 1)}"
    callout = [(350, 577), (366, 624), (381, 624)]
    label += stroke(RED, path(callout), 1) + show(
        "Helv", 11, 388, 620, "Which colour is the arch?", RED
    )
    page.comment(
        "FreeText",
        MARTA,
        "Which colour is the arch?",
        (346, 573, 541, 639),
        label,
        "Callout",
        DA=f"(/Helv 11 Tf {numbers(*RED)} rg)".encode(),
        IT="FreeTextCallout",
        CL=flat(callout),
    )
    ring = "216 550 m 216 561 207 570 196 570 c 185 570 176 561 176 550 c"
    ring += " 176 539 185 530 196 530 c 207 530 216 539 216 550 c"
    page.comment(
        "Circle", KEN, "The site joint goes here.", (173, 527, 219, 573), stroke(RED, ring)
    )
    ramp = [(76, 476), (100, 492), (122, 492)]
    page.shape(
        "PolyLine", MARTA, "The ramp may be no steeper than 1 in 20.", ramp, Vertices=flat(ramp)
    )
    footing = [(466, 452), (510, 452), (510, 488), (466, 488)]
    page.shape("Square", JOSE, "We still have no soil report for this footing.", footing)
    gap = [(306, 430), (306, 466)]
    page.shape("Line", KEN, "Clearance ≥ 2.4 m above the flood of 1998.", gap, L=flat(gap))
    bank = [(150, 446), (196, 424), (190, 392), (136, 404)]
    page.shape("Polygon", JOSE, "Kingfishers nest in this bank.", bank, GREEN, Vertices=flat(bank))
    tick = [(440, 336), (452, 320), (486, 362)]
    checked = "Checked against the survey. 確認しました。"
    page.shape("Ink", KEN, checked, tick, GREEN, InkList=[flat(tick)])
    clip = stroke(BLUE, path([(84, 322), (84, 340), (78, 340), (78, 316), (88, 316), (88, 336)]))
    loads = {"Type": "Filespec", "F": Text("loads.txt"), "EF": {"F": page.file.stream("5 kN/m2")}}
    page.comment(
        "FileAttachment", JOSE, "The load cases.", (74, 312, 92, 344), clip, "Attachment", FS=loads
    )


def appendix(page):
    page.heading("Appendix: who was asked")
    page.paragraph(
        "We spoke to the primary school, the anglers’ club, the river authority and the owners "
        "of the four houses nearest to the site. All of them support the proposal."
    )


def document():
    fonts = {name: standard_font(base) for name, base in FONTS.items()}
    file = PdfFile(MediaBox=(0, 0, 612, 792), Resources={"Font": fonts})
    for number, fill in enumerate((proposal, drawing_sheet, appendix), 1):
        page = Page(file)
        fill(page)
        page.finish(number)
    return file


if __name__ == "__main__":
    document().save(Path(sys.argv[1]) / "sample.pdf")
