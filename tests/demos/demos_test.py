"""Every demonstration of scripts/run, started as scripts/run starts it but with nobody at the
display, and what each must have done.

The demonstrations run side by side, each in a Wine prefix of its own, so that the whole takes
about as long as the slowest of them.
"""

import concurrent.futures
import dataclasses
import os
import re
import shlex
import subprocess
import tempfile
import time
import unittest
from pathlib import Path, PureWindowsPath

from testbed.summary import demo as summary_demo
from testbed.updater_demo import demo as updater_demo
from tests.summary.witness_test import comment_text, top_level_comments
from tests.support import places

DEMOS = places.BIN.parent / "demos"
PATIENCE = 300  # seconds for one run
PAGES = ("The first page of the letter", "Its second page")
SETUP_RUNS = (["/help"], ["/quiet"], ["/quiet", "/uninstall"])
PRODUCT_KEY = r"[Software\\Wow6432Node\\Velmo Software\\Velmo TesseloPDF]"


@dataclasses.dataclass
class Run:
    arguments: list
    status: int | None  # None when it did not end in time
    output: str
    errors: str
    seconds: float

    def __str__(self):
        return (f"the run with {self.arguments} ended with {self.status} after {self.seconds:.0f} s"
                f"\n--- it printed:\n{self.output[-3000:]}\n--- and as errors:\n{self.errors[-3000:]}")


def launcher_command(name, kept_prefix):
    """The command of the file that `scripts/run NAME` starts, with `kept_prefix` in place of the
    prefix that it keeps from run to run, if it keeps one: the one of the person who runs the tests
    stays untouched."""
    text = (DEMOS / name).read_text()
    command = shlex.split(text[text.index("exec ") + len("exec "):])
    if "--prefix" in command:
        assert kept_prefix, f"{name} keeps its prefix, so it needs one of the test's"
        command[command.index("--prefix") + 1] = str(kept_prefix)
    return command


def run_demo(name, arguments, kept_prefix=None):
    command = launcher_command(name, kept_prefix)
    at = command.index("$@")
    command[at:at + 1] = map(str, arguments)
    # As for somebody whose terminal has no display: the launcher shows the windows on DISPLAY.
    environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    started = time.monotonic()
    try:
        result = subprocess.run(command, env=environment, capture_output=True, text=True,
                                errors="replace", timeout=PATIENCE, check=False)
        status, output, errors = result.returncode, result.stdout, result.stderr
    except subprocess.TimeoutExpired as expired:
        status, output, errors = None, expired.stdout or "", expired.stderr or ""
        output, errors = (text.decode(errors="replace") if isinstance(text, bytes) else text
                          for text in (output, errors))
    return Run(list(arguments), status, output, errors, time.monotonic() - started)


def installation(prefix):
    """The folder that the machine's key names as the product's, in a prefix that no Wine runs in,
    and whether Tendmate is there; None when the key names none."""
    registry = (prefix / "system.reg").read_text(errors="replace")
    if PRODUCT_KEY not in registry:
        return None
    section = registry.split(PRODUCT_KEY, 1)[1].split("\n[", 1)[0]
    found = re.search(r'^"InstallPath"="C:\\\\(.*)"$', section, re.MULTILINE)
    if not found:
        return None
    folder = prefix / "drive_c" / Path(*found[1].split("\\\\"))
    return folder, (folder / "Tendmate.exe").is_file()


def plain(text):
    """Without the terminal's colour codes."""
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)


class Demos(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(cls.enterClassContext(tempfile.TemporaryDirectory(prefix="tesselo-")))
        cls.letter = cls.folder / "letter.pdf"
        pages = "".join(f"/Times-Roman 14 selectfont 72 700 moveto ({page}) show showpage\n"
                        for page in PAGES)
        subprocess.run(["gs", "-q", "-sDEVICE=pdfwrite", "-o", cls.letter, "-"], input=pages,
                       text=True, check=True)
        cls.files = [cls.folder / "notes.txt", cls.folder / "photo.jpg"]
        for file in cls.files:
            file.write_bytes(b"x")
        cls.kept_prefix = cls.folder / "kept prefix"
        cls.installations = []

        def setup_in_turn():
            runs = []
            for arguments in SETUP_RUNS:
                runs.append(run_demo("setup", arguments, cls.kept_prefix))
                cls.installations.append(installation(cls.kept_prefix))
            return runs

        # Pictures older than this are some earlier run's.
        cls.started_at = time.time()
        started = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            jobs = {name: pool.submit(run_demo, name, arguments)
                    for name, arguments in {"summary": [], "speech": [cls.letter], "updater": [],
                                            "viewer": [], "sieveset": [],
                                            "shell": cls.files}.items()}
            jobs["setup"] = pool.submit(setup_in_turn)
            cls.runs = {name: job.result() for name, job in jobs.items()}
        print(f"The demonstrations took {time.monotonic() - started:.0f} s side by side.")

    def assertRan(self, run):
        self.assertEqual(run.status, 0, run)
        return run.output

    def assertTakenNow(self, picture):
        self.assertTrue(picture.is_file(), picture)
        self.assertGreaterEqual(picture.stat().st_mtime, self.started_at, picture)

    def test_each_demonstration_is_checked(self):
        self.assertCountEqual(os.listdir(DEMOS), self.runs)

    def test_summary_lists_every_comment_of_the_sample(self):
        output = self.assertRan(self.runs["summary"])
        source, summary = (Path(re.search(rf"^The {what} is (.*)$", output, re.MULTILINE)[1])
                           for what in ("sample document", "summary"))
        text = comment_text(summary, summary_demo.SAMPLE_LAYOUT)
        comments = list(top_level_comments(source))
        self.assertGreater(len(comments), 5)
        for comment in comments:
            self.assertIn(comment, text)

    def test_speech_gives_the_voice_each_page(self):
        output = self.assertRan(self.runs["speech"])
        _, *parts = re.split(r"--- Page (\d+) ---\n", output)
        self.assertEqual(parts[0::2], ["1", "2"], self.runs["speech"])
        for page, speech in zip(PAGES, parts[1::2]):
            self.assertIn(page, speech)

    def test_updater_installs_the_chosen_modules_through_their_installers(self):
        run = self.runs["updater"]
        output = self.assertRan(run)
        installers = re.findall(r"^The updater ran (\S+) ", output, re.MULTILINE)
        self.assertCountEqual(
            installers,
            [f"{title.lower().replace(' ', '-')}.exe" for title in updater_demo.CHOSEN_AUTOMATICALLY],
            run)
        for picture in ("updater-chooser.png", "updater-window.png"):
            self.assertTakenNow(places.ROOT / "build/sample" / picture)

    def test_viewer_shows_the_agreement_and_is_accepted(self):
        output = self.assertRan(self.runs["viewer"])
        self.assertIn("Pactview ended with 1: accepted.", output)
        self.assertTakenNow(
            Path(re.search(r"a picture of the dialog is in (.*)$", output, re.MULTILINE)[1]))

    def test_setup_installs_into_the_kept_prefix_and_removes_again(self):
        help_run, install, removal = self.runs["setup"]
        listing = plain(self.assertRan(help_run))
        for option in ("/quiet", "/uninstall", "/extract", "/log"):
            self.assertIn(option, listing)
        self.assertIsNone(self.installations[0])
        self.assertIn(f"Drive C: is {self.kept_prefix / 'drive_c'}", self.assertRan(install))
        self.assertEqual(self.installations[1][1:], (True,), install)
        self.assertRan(removal)
        self.assertIsNone(self.installations[2], removal)
        self.assertFalse(self.installations[1][0].exists())

    def test_sieveset_registers_the_filter_and_removes_it(self):
        output = self.assertRan(self.runs["sieveset"])
        registered, removed = output.split("Sieveset /U ended with 0.")
        self.assertIn("Sieveset /I ended with 0.", registered)
        for version in ("12.0", "14.0"):
            self.assertIn(f"Office Server\\{version}\\Search\\Setup", registered)
        self.assertNotIn("Office Server", removed)

    def test_shell_offers_both_entries_and_hands_over_the_files(self):
        output = self.assertRan(self.runs["shell"])
        for entry, switch in (("Convert to PDF in", "-zerbina"),
                              ("Combine supported files in", "-combinetopdf")):
            found = re.search(rf"^{entry} .*\n  starts the editor with: (.*)\n"
                              r"  that file holds: (.*)$", output, re.MULTILINE)
            self.assertIsNotNone(found, output)
            self.assertTrue(found[1].startswith(switch), found[1])
            self.assertEqual([PureWindowsPath(path).name for path in found[2].split("|")],
                             [file.name for file in self.files])


if __name__ == "__main__":
    unittest.main()
