"""Usage: delay_imports.py COMPILER NM DLLTOOL x86|x64 LIBRARY OUTPUT

Makes a delay-load import library for a system library from its ordinary import library: the
program then loads the library when it first calls into it, by its name, which the loader looks
for in the system folder only once the program has asked for that.
"""

import subprocess
import sys
from pathlib import Path


def imported_names(nm, library, architecture):
    """The functions that the import library offers, as a module-definition file names them."""
    listing = subprocess.check_output([nm, "-g", library], text=True)
    names = set()
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] == "I" and parts[2].startswith("__imp_"):
            name = parts[2][len("__imp_") :]
            # On x86 every C name has a leading underscore, which the definition leaves out.
            names.add(name[1:] if architecture == "x86" else name)
    return sorted(names)


def main(compiler, nm, dlltool, architecture, name, output):
    library = subprocess.check_output([compiler, f"-print-file-name=lib{name}.a"], text=True).strip()
    definition = Path(output).with_suffix(".def")
    lines = [f"LIBRARY {name}.dll", "EXPORTS", *imported_names(nm, library, architecture)]
    definition.write_text("\n".join(lines) + "\n")
    machine = ["-m", "i386", "--kill-at"] if architecture == "x86" else ["-m", "i386:x86-64"]
    subprocess.run([dlltool, *machine, "-d", definition, "-y", output], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
