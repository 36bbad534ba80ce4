"""Usage: check_binary.py FILE x86|x64 [EXPORT...]

Checks a shipped file's architecture, protections, imports, exports and resources with objdump.
"""

import re
import subprocess
import sys

FORMATS = {"x86": "pei-i386", "x64": "pei-x86-64"}

# Not msi: an elevated setup program must load that by its full path.
SYSTEM_LIBRARIES = set(
    """advapi32 comctl32 comdlg32 crypt32 dbghelp gdi32 gdiplus iphlpapi kernel32 msimg32 msvcrt
    ole32 oleaut32 shell32 shlwapi user32 uxtheme version winhttp wininet winspool wintrust
    ws2_32""".split()
)

# The resource types, as objdump lists the first level of the resource tree.
RESOURCES = {"version resource": "0x000010", "manifest": "0x000018"}


def faults(path, architecture, expected_exports):
    dump = subprocess.check_output(["x86_64-w64-mingw32-objdump", "-p", path], text=True)

    if f"file format {FORMATS[architecture]}\n" not in dump:
        yield f"is not built for {architecture}"
    for flag in ("DYNAMIC_BASE", "NX_COMPAT", "PE File Base Relocations"):
        if flag not in dump:
            yield f"lacks {flag}"

    for library in re.findall(r"DLL Name: (\S+)\.\w+", dump):
        if library.lower() not in SYSTEM_LIBRARIES:
            yield f"imports {library}, which is no system library"

    names = dump.partition("[Ordinal/Name Pointer] Table")[2].partition("\n\n")[0]
    exports = re.findall(r"\] (\S+)", names)
    if sorted(exports) != sorted(expected_exports):
        yield f"exports {exports}, not {expected_exports}"

    for name, number in RESOURCES.items():
        if not re.search(rf"^[0-9a-f]+   Entry: ID: {number},", dump, re.MULTILINE):
            yield f"has no {name}"


if __name__ == "__main__":
    found = [f"{sys.argv[1]} {fault}" for fault in faults(sys.argv[1], sys.argv[2], sys.argv[3:])]
    sys.exit("\n".join(found) or 0)
