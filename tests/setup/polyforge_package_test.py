"""Runs the real Polyforge with the real installer engine and real packages."""

import shutil
import subprocess
import unittest
import uuid

from tests.support import places, wine
from tests.support.places import SETTINGS

POLYFORGE = places.BIN / "Polyforge.exe"
PAYLOAD = places.BIN.parent / "generated/payload"
INSTALLED = wine.drive_c() / "Program Files (x86)/Velmo Software/Velmo TesseloPDF"
CACHE = wine.drive_c() / f"ProgramData/Package Cache/{SETTINGS['PRODUCT_CODE']}v6.0.21.1021"
# Sieveset writes the search server's keys where x64 programs see them, and the x86 package has its
# entry where x86 programs see it.
SERVER_KEY = r"HKLM\SOFTWARE\Microsoft\Office Server\14.0"
UNINSTALL_KEY = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"

OLD_EDITION = """<?xml version="1.0"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{code}" UpgradeCode="{code}" Version="5.0" Language="1033" Name="Old"
           Manufacturer="Velmo">
    <Package InstallerVersion="200" InstallScope="perMachine"/>
    <Property Id="MSIRMSHUTDOWN" Value="0"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Component Id="Mark" Guid="{code}">
        <RegistryValue Root="HKLM" Key="SOFTWARE\\Old" Name="{code}" Type="string" Value="1"
                       KeyPath="yes"/>
      </Component>
    </Directory>
    <Feature Id="All" Level="1"><ComponentRef Id="Mark"/></Feature>
  </Product>
</Wix>
"""


def remove_caches():
    """Removes the cache and what Polyforge moved aside from its place."""
    for folder in CACHE.parent.parent.glob("Package Cache*"):
        if folder.is_symlink() or not folder.is_dir():
            folder.unlink()
        else:
            shutil.rmtree(folder)


def files_below(folder):
    return {str(f.relative_to(folder)): f.read_bytes() for f in folder.rglob("*.ms[it]")}


def make_package(path, product_code):
    source = path.with_suffix(".wxs")
    path.parent.mkdir(exist_ok=True)
    source.write_text(OLD_EDITION.format(code=product_code.strip("{}")))
    subprocess.run(["wixl", "-o", path, source], check=True)


def properties(package):
    table = subprocess.check_output(["msiinfo", "export", package, "Property"], text=True)
    return dict(row.split("\t") for row in table.splitlines()[3:])


def query(key, view, *options):
    return wine.run("reg", "query", key, f"/reg:{view}", *options).stdout


class PolyforgeTest(unittest.TestCase):
    def polyforge(self, *options, **settings):
        self.assertEqual(wine.run(POLYFORGE, *options, **settings).returncode, 0)

    def test_extracts_thirteen_distinct_files_as_they_were_built(self):
        expected = files_below(PAYLOAD)
        self.assertEqual(len(set(expected.values())), 13)
        for target in ([], [r"a\b"]):
            folder = places.scratch_folder(self)
            self.polyforge("/extract", *target, cwd=folder)
            self.assertTrue(files_below(folder / "a/b" if target else folder) == expected)

    def test_installs_and_removes_the_product(self):
        wine.set_registry_value(SERVER_KEY, "OfficeServerSearch", 1)

        self.polyforge("/quiet", "/lang", "de", "/log", r"C:\logs\setup.log")
        self.assertEqual(
            (INSTALLED / "Sieveset.exe").read_bytes(), (places.BIN / "Sieveset.exe").read_bytes()
        )
        self.assertIn(SETTINGS["SEARCH_FILTER_CLSID"], query(SERVER_KEY, 64, "/s"))
        german = "0x407"
        entry = rf"{UNINSTALL_KEY}\{SETTINGS['PRODUCT_CODE']}"
        self.assertIn(german, query(entry, 32, "/v", "Language"))
        self.assertEqual(files_below(CACHE).keys(), files_below(PAYLOAD).keys())
        self.assertGreater((wine.drive_c() / "logs/setup.log").stat().st_size, 0)

        self.polyforge("/quiet", "/uninstall")
        self.assertFalse((INSTALLED / "Sieveset.exe").exists())
        self.assertNotIn(SETTINGS["SEARCH_FILTER_CLSID"], query(SERVER_KEY, 64, "/s"))
        self.assertFalse(CACHE.exists())

    def test_never_deletes_through_a_link(self):
        # Wine shows a symbolic link to a folder as a reparse point, like a junction.
        link = CACHE / "planted"
        target = places.scratch_folder(self)
        (target / "canary").write_text("alive")
        link.parent.mkdir(parents=True, exist_ok=True)
        link.symlink_to(target)
        wine.run(POLYFORGE, "/quiet", "/uninstall")
        self.assertEqual((target / "canary").read_text(), "alive")
        remove_caches()

    def test_never_works_through_a_link_in_the_place_of_the_cache(self):
        log = wine.drive_c() / "linked.log"
        for link in (CACHE.parent, CACHE):
            with self.subTest(link.name):
                remove_caches()
                target = places.scratch_folder(self)
                (target / "canary").write_text("alive")
                link.parent.mkdir(parents=True, exist_ok=True)
                link.symlink_to(target)
                result = wine.run(POLYFORGE, "/quiet", "/uninstall", "/log", wine.windows_path(log))
                self.assertEqual([file.name for file in target.iterdir()], ["canary"])
                # Windows moves a link aside as a link. Wine opens what it points to even when
                # asked for the link itself, so there the link stays and Polyforge stops.
                if link.is_symlink():
                    self.assertEqual(result.returncode, 3)
                    self.assertFalse(log.exists())
                log.unlink(missing_ok=True)
        remove_caches()

    def test_writes_no_log_through_a_link(self):
        target = places.scratch_folder(self)
        (target / "canary").write_text("alive")
        logs = places.scratch_folder(self)
        (logs / "setup.log").symlink_to(target / "canary")
        (logs / "linked").symlink_to(target)
        for log in (logs / "setup.log", logs / "linked/setup.log"):
            with self.subTest(log.name):
                result = wine.run(POLYFORGE, "/quiet", "/log", wine.windows_path(log))
                self.assertEqual(result.returncode, 5)
                self.assertEqual([file.name for file in target.iterdir()], ["canary"])
                self.assertEqual((target / "canary").read_text(), "alive")
        remove_caches()

    def test_extracts_nothing_through_a_link(self):
        target = places.scratch_folder(self)
        (target / "canary").write_text("alive")
        # The folder itself, the package, the transforms' folder and a transform.
        for place, pointed in (
            ("", target),
            ("Setup.msi", target / "canary"),
            ("Transforms", target),
            ("Transforms/de.mst", target / "canary"),
        ):
            with self.subTest(place):
                out = places.scratch_folder(self) / "out"
                (out / place).parent.mkdir(parents=True, exist_ok=True)
                (out / place).symlink_to(pointed)
                result = wine.run(POLYFORGE, "/extract", wine.windows_path(out))
                self.assertEqual(result.returncode, 3)
                self.assertEqual([file.name for file in target.iterdir()], ["canary"])
                self.assertEqual((target / "canary").read_text(), "alive")

    def test_edits_the_packages_of_older_editions_only(self):
        ours, replaced = (wine.drive_c() / name / "Setup.msi" for name in ("ours", "replaced"))
        for package, setting in ((ours, "OLD_PRODUCT_CODE_1"), (replaced, "OLD_PRODUCT_CODE_4")):
            make_package(package, SETTINGS[setting])
            wine.run("msiexec", "/i", wine.windows_path(package), "/qn", check=True)
        make_package(replaced, str(uuid.uuid4()).upper())
        foreign = replaced.read_bytes()

        self.polyforge("/quiet")
        self.polyforge("/quiet", "/uninstall")

        cached = list((wine.drive_c() / "windows/Installer").glob("*.msi"))
        self.assertEqual(len(cached), 2)
        for package in (ours, *cached):
            self.assertEqual(properties(package)["MSIRESTARTMANAGERCONTROL"], "Disable")
            self.assertEqual(properties(package)["MSIRMSHUTDOWN"], "2")
        self.assertNotIn("MSIRESTARTMANAGERCONTROL", properties(replaced))
        self.assertTrue(replaced.read_bytes() == foreign)


if __name__ == "__main__":
    unittest.main()
