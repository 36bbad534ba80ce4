"""scripts/run sieveset [SWITCH...]: runs Sieveset once for each switch (by default /I, then /U) on
a machine with both Office Server versions, and lists the filter keys after each run."""

import sys

from tests.support import places, wine

MICROSOFT = r"HKLM\SOFTWARE\Microsoft"


def print_filter_keys():
    for product in ("Office Server", "Shared Tools"):
        listing = wine.run("reg", "query", rf"{MICROSOFT}\{product}", "/s", "/reg:64").stdout
        for key in listing.split("\n\n"):
            if "\\.pdf\n" in key:
                print(key.strip())


if __name__ == "__main__":
    for version in ("12.0", "14.0"):
        wine.set_registry_value(rf"{MICROSOFT}\Office Server\{version}", "OfficeServerSearch", 1)
    for switch in sys.argv[1:] or ["/I", "/U"]:
        status = wine.run(places.BIN / "Sieveset.exe", switch).returncode
        print(f"\nSieveset {switch} ended with {status}. The filter keys are now:")
        print_filter_keys()
    sys.exit(status)
