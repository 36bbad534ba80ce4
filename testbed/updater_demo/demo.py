"""scripts/run updater [SWITCH...]: runs Tendmate (by default with -run) against the stand-in service,
which offers an update and some add-ons. Without a display the windows are worked automatically."""

import os
import random
import shutil
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

from testbed.update_service import vzip
from testbed.update_service.service import Reply
from testbed.update_service.stand_in import StandIn
from tests.support import places, wine

EDITOR_VERSION = "6.0.3.0514"
# Each module's name, the kilobytes of filler in its package, and its further attributes.
MODULES = (
    ("Spelling dictionaries", 900, {"module_type": "basic", "isnew": "true",
     "description": "Checks the spelling of comments and form fields in twelve more languages."}),
    ("Korean", 600, {"module_type": "basic", "parent": "Text recognition",
     "description": "Recognises Korean text in scanned pages."}),
    ("Polish", 300, {"module_type": "basic", "parent": "Text recognition",
     "description": "Recognises Polish text in scanned pages."}),
    ("Shared review", 400, {"module_type": "service",
     "description": "Collects the comments of several reviewers in one document."}),
    ("TesseloPDF 6.1", 1500, {"module_type": "updater",
     "description": "The new version of the editor."}),
)
CHOSEN_AUTOMATICALLY = ("Shared review", "Korean")
# The installer package is an x86 one: it puts the product into the 32-bit program folder and
# records that folder where 32-bit programs read the machine's keys.
PRODUCT_FOLDER = "Program Files (x86)/Velmo Software/Velmo TesseloPDF"
PRODUCT_KEY = r"HKLM\SOFTWARE\Velmo Software\Velmo TesseloPDF"


def publish(outside):
    answer = ElementTree.Element("addons")
    for name, kilobytes, attributes in MODULES:
        stem = name.lower().replace(" ", "-")
        package = vzip.pack({
            "Setup.xml": f'<setup><file name="{stem}.exe"/></setup>'.encode(),
            f"{stem}.exe": outside.setup_program(),
            "data.bin": random.randbytes(kilobytes * 1024),
        })
        path = f"/packages/{stem}.vzip"
        outside.service.serve(path, Reply(package))
        ElementTree.SubElement(answer, "addon", attributes, name=name, title=name, result="true",
                               version="6.1.0.0120", size=f"{len(package)}B",
                               url=outside.service.addresses["https"] + path)
    outside.service.serve("/addons/get_addons.php", Reply(ElementTree.tostring(answer)))


def install_updater():
    """Does for Tendmate what the installer package does: puts it beside the editor, and records
    the folder, with its final backslash, as the folder that the product was installed to."""
    folder = wine.drive_c() / PRODUCT_FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "VelmoTesseloPDF.exe").touch()
    wine.set_registry_value(PRODUCT_KEY, "InstallPath", wine.windows_path(folder) + "\\", view=32)
    return shutil.copy(places.BIN / "Tendmate.exe", folder)


def work_the_windows():
    pictures = places.ROOT / "build/sample"
    pictures.mkdir(exist_ok=True)
    command = [*places.program("updater_user"), wine.windows_path(pictures), *CHOSEN_AUTOMATICALLY]
    subprocess.run(command, check=True)
    print(f"There is no display, so pictures of the windows are in {pictures}")


def print_installers():
    """Tells which installers ran; false when none did."""
    log = wine.drive_c() / "stand-in-setup.log"
    runs = log.read_text().splitlines() if log.exists() else []
    for run in runs:
        print("The updater ran", run.replace("|", " "))
    if not runs:
        print("The updater ran no installer.")
    return bool(runs)


def main(switches):
    on_screen = wine.is_on_users_display()
    if switches and not on_screen:
        sys.exit("Switches need a display to work the updater on.")
    with tempfile.TemporaryDirectory(prefix="tesselo-") as folder:
        outside = StandIn(folder)
        publish(outside)
        print("The stand-in service is at", outside.service.addresses["https"])
        updater = subprocess.Popen([os.environ["WINE"], install_updater(), *(switches or ["-run"]),
                                    "-version", EDITOR_VERSION])
        if not on_screen:
            work_the_windows()
        status = updater.wait()
    if not print_installers() and not on_screen:
        return status or 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
