"""The Wine prefix that scripts/in-wine has given this script."""

import os
import subprocess
from pathlib import Path


def drive_c():
    return Path(os.environ["WINEPREFIX"]) / "drive_c"


def is_on_users_display():
    """False when the windows go to an X server that nobody sees."""
    return bool(os.environ["TESSELO_USERS_DISPLAY"])


def windows_path(path):
    """How Windows programs name a file of this machine."""
    path = Path(path).absolute()
    if path.is_relative_to(drive_c()):
        return "C:\\" + "\\".join(path.relative_to(drive_c()).parts)
    return "Z:" + str(path).replace("/", "\\")


def unix_path(path):
    """The file of this machine that a Windows program names so (on drive C: or Z:)."""
    drive, _, rest = path.partition(":")
    parts = [part for part in rest.split("\\") if part]
    return (drive_c() if drive.upper() == "C" else Path("/")).joinpath(*parts)


def run(*command, **options):
    """Runs a Windows program to its end and captures what it prints."""
    options = {"capture_output": True, "text": True, "errors": "replace", "timeout": 300, **options}
    return subprocess.run([os.environ["WINE"], *map(str, command)], **options)


def set_registry_value(key, name, value, view=64):
    """Writes a number or a text, in the registry as 32- or 64-bit programs see it."""
    kind = "REG_DWORD" if isinstance(value, int) else "REG_SZ"
    which = ["/v", name] if name else ["/ve"]
    run("reg", "add", key, *which, "/t", kind, "/d", value, "/f", f"/reg:{view}", check=True)
