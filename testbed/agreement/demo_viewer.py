"""scripts/run viewer [AGREEMENT.htm]: shows the agreement dialog. Without a display of the user's,
it saves a picture of the dialog and then accepts."""

import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

from tests.support import places, wine

PRODUCT = wine.drive_c() / "Product"
PICTURE = places.BIN.parent / "viewer.png"


def install(source, name):
    target = PRODUCT / name
    target.parent.mkdir(parents=True, exist_ok=True)
    return Path(shutil.copy(source, target))


def photograph_and_accept():
    search = ["xdotool", "search", "--sync", "--onlyvisible", "--name", "EULA"]
    window = subprocess.check_output(search, text=True, timeout=60).split()[0]
    time.sleep(1)  # For the first painting.
    subprocess.run(["import", "-window", window, PICTURE], check=True)
    print(f"There is no display; a picture of the dialog is in {PICTURE}")
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Return"], check=True)


if __name__ == "__main__":
    agreement = Path(sys.argv[1] if sys.argv[1:] else Path(__file__).with_name("sample_agreement.htm"))
    if not agreement.is_file():
        sys.exit(f"{agreement}: no such file")
    install(agreement, "license/license.htm")
    install(places.X64_BIN / "standin_filter.dll", "Velmo PDF IFilter/Pagesift_x64.dll")
    wine.run("regsvr32", "/s", wine.windows_path(places.BIN / "standin_browser.dll"), check=True)

    program = install(places.BIN / "Pactview.exe", "Viewer/Pactview.exe")
    viewer = subprocess.Popen([os.environ["WINE"], program])
    if not wine.is_on_users_display():
        photograph_and_accept()
    exit_code = viewer.wait()
    print(f"Pactview ended with {exit_code}:", "accepted." if exit_code == 1 else "not accepted.")
