"""Runs a test program in a folder with a recipient's key and messages that OpenSSL has enveloped."""

import os
import subprocess
import sys
import tempfile
from pathlib import Path


def make_envelopes(folder):
    def openssl(arguments):
        subprocess.run(["openssl", *arguments.split()], cwd=folder, check=True, capture_output=True)

    # Recipients are sorted by their encoding, which puts the shorter name first.
    for name in ("other", "recipient"):
        openssl(f"req -x509 -newkey rsa:2048 -nodes -subj /CN={name} -keyout {name}.key -out {name}.pem")
    openssl("x509 -in recipient.pem -outform DER -out recipient.der")
    openssl("rsa -in recipient.key -outform MSBLOB -out recipient.blob")

    (folder / "content").write_bytes(bytes(range(100)))
    # RC4 is the only cipher of enveloped data that Wine decrypts correctly.
    encrypt = "cms -encrypt -rc4 -provider legacy -provider default -binary -outform DER -in content"
    openssl(f"{encrypt} -out for_both.p7m other.pem recipient.pem")
    openssl(f"{encrypt} -out for_other.p7m other.pem")


with tempfile.TemporaryDirectory(prefix="tesselo-") as scratch:
    make_envelopes(Path(scratch))
    sys.exit(subprocess.run([os.environ["WINE"], *sys.argv[1:]], cwd=scratch).returncode)
