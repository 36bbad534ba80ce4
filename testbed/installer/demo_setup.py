"""scripts/run setup [OPTION...]: runs Polyforge in a prefix that is kept from run to run."""

import os
import shlex
import subprocess
import sys

from tests.support import places, wine

if __name__ == "__main__":
    print(f"Drive C: is {wine.drive_c()}", flush=True)
    # Polyforge writes only to its parent's console, which Wine gives to programs on a terminal.
    command = [os.environ["WINE"], "cmd", "/c", wine.windows_path(places.BIN / "Polyforge.exe")]
    status = subprocess.call(["script", "-qec", shlex.join(command + sys.argv[1:]), os.devnull])
    sys.exit(status)
