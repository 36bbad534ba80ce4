"""scripts/run shell FILE...: prints the context-menu entries for the files, and what the editor
would receive."""

import os
import sys

from tests.support import places, wine

if __name__ == "__main__":
    files = sys.argv[1:] or sys.exit("usage: scripts/run shell FILE...")
    for file in files:
        if not os.path.exists(file):
            sys.exit(f"{file}: no such file")
    paths = [wine.windows_path(os.path.abspath(file)) for file in files]
    result = wine.run(places.BIN / "show_context_menu.exe", *paths)
    print(result.stdout, end="")
    sys.exit(result.stderr.strip() or result.returncode)
