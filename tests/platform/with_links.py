"""Runs a test program in a folder that holds Unix symbolic links, which Wine shows to Windows
programs where Windows would have junctions and symbolic links, and files with two hard links."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path


def make_fixture(folder):
    target = folder / "target"
    target.mkdir()
    (target / "kept").write_text("kept")
    links = folder / "links"
    links.mkdir()
    (links / "folder_link").symlink_to(target)
    (links / "file_link").symlink_to(target / "kept")
    (links / "dangling").symlink_to(folder / "nowhere")
    (links / "folder").mkdir()
    (links / "file").write_text("plain")
    (links / "one").write_text("two names")
    os.link(links / "one", links / "two")
    # Long names, which the system also gives short (8.3) ones, and links to what lies beside them
    # or to a folder of the same name elsewhere.
    (links / "a long folder name").mkdir()
    (links / "a long folder name" / "a long file name.txt").write_text("long")
    (links / "sibling_link").symlink_to(links / "folder")
    (links / "file_sibling_link").symlink_to(links / "file")
    (folder / "elsewhere" / "same name").mkdir(parents=True)
    (links / "same name").symlink_to(folder / "elsewhere" / "same name")

    tree = folder / "tree"
    (tree / "a/b").mkdir(parents=True)
    (tree / "a/b/file").write_text("deleted")
    (tree / "a/file").write_text("deleted")
    (tree / "a/folder_link").symlink_to(target)
    (tree / "file_link").symlink_to(target / "kept")

    replace = folder / "replace"
    replace.mkdir()
    (replace / "one").write_text("two names")
    os.link(replace / "one", replace / "two")
    (replace / "file_link").symlink_to(target / "kept")
    (replace / "folder").mkdir()

    stuck = folder / "stuck"
    stuck.mkdir()
    (stuck / "read_only").write_text("stays")
    (stuck / "read_only").chmod(0o444)

    # Wine shows a folder whose mode lets others write as one that everyone may change.
    for name in ("someones", "shared"):
        (folder / name).mkdir()
        (folder / name / "planted").write_text("planted")
        (folder / name).chmod(0o777)
    (folder / "cache_link").symlink_to(target)

    # On the system's drive, below folders that are kept as an installation's are.
    kept = Path(os.environ["WINEPREFIX"]) / "drive_c" / "tesselo-kept"
    (kept / "plain" / "inner").mkdir(parents=True)
    (kept / "open" / "inner").mkdir(parents=True)
    (kept / "open").chmod(0o777)
    (kept / "link").symlink_to(kept / "plain")


with tempfile.TemporaryDirectory(prefix="tesselo-") as scratch:
    make_fixture(Path(scratch))
    sys.exit(subprocess.run([os.environ["WINE"], *sys.argv[1:]], cwd=scratch).returncode)
