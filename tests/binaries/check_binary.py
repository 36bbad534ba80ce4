"""Usage: check_binary.py FILE x86|x64 [--elevated] [EXPORT...]

Checks a shipped file's architecture, protections, imports, exports and resources with objdump.
With --elevated, the file runs as administrator and may import known DLLs only.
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

# The libraries that Windows always maps from its own copies in the system folder, whatever the
# search path: the values under HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs
# that Windows 7 to 11 all hold (the WoW64 layers aside). For any other import the loader looks
# beside the program first, which a standard user can write to when the program lies in a download
# folder.
KNOWN_DLLS = set(
    """advapi32 clbcatq comdlg32 difxapi gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz nsi
    ole32 oleaut32 psapi rpcrt4 sechost setupapi shell32 shlwapi user32 wldap32 ws2_32""".split()
)

# Functions that a program looks up at run time, since it goes on without them. An import would
# keep it from starting on a system that lacks one.
LOOKED_UP = {"IsWow64Process", "SetDefaultDllDirectories"}

# The resource types, as objdump lists the first level of the resource tree.
RESOURCES = {"version resource": "0x000010", "manifest": "0x000018"}


def imports(dump):
    """The imported functions of each library, by the library's name in lower case."""
    tables = dump.partition("The Import Tables")[2].partition("\n\nThere is")[0]
    found = {}
    for table in re.split(r"\n\s*DLL Name: ", tables)[1:]:
        library, _, functions = table.partition("\n")
        names = re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\S+)$", functions, re.MULTILINE)
        found[library.rpartition(".")[0].lower()] = names
    return found


def faults(path, architecture, expected_exports, elevated=False):
    dump = subprocess.check_output(["x86_64-w64-mingw32-objdump", "-p", path], text=True)

    if f"file format {FORMATS[architecture]}\n" not in dump:
        yield f"is not built for {architecture}"
    for flag in ("DYNAMIC_BASE", "NX_COMPAT", "PE File Base Relocations"):
        if flag not in dump:
            yield f"lacks {flag}"

    imported = imports(dump)
    if not imported:
        yield "has no import table that could be read"
    allowed = KNOWN_DLLS if elevated else SYSTEM_LIBRARIES
    for library, functions in imported.items():
        if library not in allowed:
            kind = "known DLL" if elevated else "system library"
            yield f"imports {library}, which is no {kind}"
        for function in LOOKED_UP.intersection(functions):
            yield f"imports {function}, which it must look up at run time"

    names = dump.partition("[Ordinal/Name Pointer] Table")[2].partition("\n\n")[0]
    exports = re.findall(r"\] (\S+)", names)
    if sorted(exports) != sorted(expected_exports):
        yield f"exports {exports}, not {expected_exports}"

    # An elevated program makes the loader search the system folder only, with a function that it
    # looks up by name, before anything loads a library.
    if elevated and b"SetDefaultDllDirectories" not in open(path, "rb").read():
        yield "never asks for the system folder only"

    for name, number in RESOURCES.items():
        if not re.search(rf"^[0-9a-f]+   Entry: ID: {number},", dump, re.MULTILINE):
            yield f"has no {name}"


if __name__ == "__main__":
    path, architecture, *rest = sys.argv[1:]
    elevated = "--elevated" in rest
    exports = [name for name in rest if name != "--elevated"]
    found = [f"{path} {fault}" for fault in faults(path, architecture, exports, elevated)]
    sys.exit("\n".join(found) or 0)
