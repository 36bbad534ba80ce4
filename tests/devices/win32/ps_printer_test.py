"""A page sent through Wine's PostScript printer driver, as Ghostscript renders it."""

import subprocess
import unittest

from PIL import Image, ImageChops

from tests.support import places, wine

PPD = """*PPD-Adobe: "4.3"
*NickName: "Paper"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: 300dpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*ImageableArea Letter/Letter: "0 0 612 792"
*PaperDimension Letter/Letter: "612 792"
"""


class PostScriptPrinter(unittest.TestCase):
    def print_page(self, flags):
        self.folder = places.scratch_folder(self)
        ppd, self.job = self.folder / "paper.ppd", self.folder / "job.ps"
        ppd.write_text(PPD)
        program = places.BIN / "print_job.exe"
        return wine.run(program, *map(wine.windows_path, (ppd, self.job)), flags, check=True).stdout

    def render(self):
        page = self.folder / "page.png"
        options = ["-q", "-dUseFastColor", "-r300", "-sDEVICE=png16m", "-o", page]
        result = subprocess.run(["gs", *options, self.job], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        return Image.open(page).convert("RGB")

    def test_the_page_arrives_whole_and_within_the_clip_region(self):
        answers = self.print_page(flags=0)
        self.assertIn("level=2 postscript=1 caps=2 clip=500x300 blended=0", answers)
        self.assertIn("metafile: postscript=0", answers)
        self.assertEqual(self.job.read_text().count("/im/initmatrix load def"), 1)

        page = self.render()
        expected = Image.new("RGB", page.size, "white")
        expected.paste("red", (0, 0, 300, 300))
        expected.paste("red", (400, 0, 500, 100))
        for y in range(20, 100):
            for x in range(10, 90):
                expected.putpixel((x + 40, y + 40), ((x + 2 * y) % 256,) * 3)
        self.assertIsNone(ImageChops.difference(page, expected).getbbox())

    def test_flags_select_cmyk_output(self):
        self.assertIn(f"caps={0x202} ", self.print_page(flags=1))


if __name__ == "__main__":
    unittest.main()
