"""What dist/ holds once both Windows presets have built their shipped files."""

import subprocess
import unittest
from pathlib import Path

from tests.binaries import check_binary
from tests.support import places

DIST = places.ROOT / "dist"
BUILD = places.BIN.parent
NOTICES = "ThirdPartyNotices.txt"

SERVER_EXPORTS = "DllCanUnloadNow DllGetClassObject DllInstall DllRegisterServer DllUnregisterServer"
# Each binary and its exports.
SHIPPED = {
    "x86/Notewise.dll": ["PlugInMain"],
    "x86/Pactview.exe": [],
    "x86/Polyforge.exe": [],
    "x86/Sieveset.exe": [],
    "x86/Speech.dll": ["PlugInMain"],
    "x86/Tendmate.exe": [],
    "x64/Sieveset.exe": [],
    "x64/ZerbinaShellExtension.dll": SERVER_EXPORTS.split(),
}

# Words that only that work's licence has, by the archive through which it is linked.
LICENCES = {
    "libfreetype.a": "The FreeType Project LICENSE",
    "libjpeg.a": "Thomas G. Lane, Guido Vollbeding",
    "liblcms2.a": "Marti Maria Saguer",
    "liblzmasdk.a": "public domain by Igor Pavlov",
    "libopenjp2.a": "Universite catholique de Louvain",
    "libpng16.a": "PNG Reference Library License",
    "libtiff.a": "Sam Leffler",
    "libz.a": "Jean-loup Gailly and Mark Adler",
}
FONT_AND_RUN_TIME_LICENCES = ("SIL OPEN FONT LICENSE", "Bitstream Vera", "winpthreads")


def files_below(folder):
    return [file for file in folder.rglob("*") if file.is_file()]


def ninja_tool(*arguments):
    return subprocess.check_output(["ninja", "-C", BUILD, "-t", *arguments], text=True).splitlines()


def build_inputs():
    """Every source, header and archive that goes into Polyforge or into what it carries."""
    files = ninja_tool("inputs", "Polyforge")
    listing = ninja_tool("deps", *(file for file in files if file.endswith(".obj")))
    headers = {line.strip() for line in listing if line.startswith(" ")}
    return {(BUILD / file).resolve() for file in {*files, *headers}}


class Dist(unittest.TestCase):
    def test_holds_the_deliverables_and_their_notices_and_nothing_else(self):
        self.assertCountEqual(
            [str(file.relative_to(DIST)) for file in files_below(DIST)],
            [*SHIPPED, f"x86/{NOTICES}", f"x64/{NOTICES}"],
        )

    def test_each_binary_has_its_architecture_version_and_manifest(self):
        version = f"FileVersion\0\0{places.SETTINGS['PRODUCT_VERSION']}\0".encode("utf-16-le")
        for name, exports in SHIPPED.items():
            with self.subTest(name):
                faults = check_binary.faults(DIST / name, Path(name).parent.name, exports)
                self.assertEqual(list(faults), [])
                self.assertTrue(version in (DIST / name).read_bytes())

    def test_polyforge_carries_the_very_files_that_ship(self):
        package = BUILD / "generated/payload/Setup.msi"
        self.assertTrue(package.read_bytes() in (DIST / "x86/Polyforge.exe").read_bytes())
        folder = places.scratch_folder(self)
        subprocess.run(["msiextract", "-C", folder, package], check=True, capture_output=True)

        expected = {*SHIPPED, f"x86/{NOTICES}"} - {"x86/Polyforge.exe", "x64/Sieveset.exe"}
        carried = {file.name: file.read_bytes() for file in files_below(folder)}
        self.assertCountEqual(carried, [Path(name).name for name in expected])
        for name in expected:
            self.assertTrue(carried[Path(name).name] == (DIST / name).read_bytes(), name)

    def test_the_notices_cover_every_library_that_is_linked(self):
        archives = [file for file in build_inputs() if file.suffix == ".a"]
        linked = [file.name for file in archives if not file.is_relative_to(BUILD.resolve())]
        self.assertCountEqual(linked, LICENCES)
        for architecture in ("x86", "x64"):
            notices = (DIST / architecture / NOTICES).read_text(encoding="utf-8")
            for words in (*LICENCES.values(), *FONT_AND_RUN_TIME_LICENCES):
                self.assertTrue(words in notices, words)

    def test_nothing_is_built_from_stand_ins_or_tests(self):
        root = places.ROOT.resolve()
        ours = [file.relative_to(root) for file in build_inputs() if file.is_relative_to(root)]
        self.assertIn(Path("core/byte_string.h"), ours)
        self.assertEqual([file for file in ours if {"testbed", "tests"} & {*file.parts}], [])


if __name__ == "__main__":
    unittest.main()
