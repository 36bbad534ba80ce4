"""Everything that lies outside the updater, set up for the Wine prefix of this script."""

import functools
import hashlib
import struct
from pathlib import Path

from testbed.update_service.service import Service
from testbed.update_service.signing import (PARTNER_NAME, PUBLISHER_NAME, TRUSTED_AUTHORITIES,
                                            USER_AUTHORITIES, Certificates, run)
from tests.support import places, wine

SECURE_SERVICES = ("UpdateService", "RegionalUpdateService", "LanguageService")
PLAIN_SERVICES = ("ReportService", "ViewerReportService", "GlobalReportService", "SurveyService",
                  "LinkService")


class StandIn:
    """Starts the service, points the product settings at it and has Wine trust its authority.
    Keys and other working files go into `folder`."""

    def __init__(self, folder):
        self._folder = Path(folder)
        self.certificates = Certificates(self._folder)
        self.service = Service(self.certificates)
        self.certificates.revocation_servers = {"listed": self.service.addresses["http"],
                                                "unreachable": self.service.addresses["refused"]}
        # The product reads its settings where x86 programs see them, and a program of either
        # kind may check a signature.
        scripts = (("settings", self._settings(), [32]), ("trust", self._trust(), [32, 64]))
        for name, text, views in scripts:
            script = self._folder / f"{name}.reg"
            script.write_text(f"REGEDIT4\n\n{text}\n")
            for view in views:
                wine.run("reg", "import", wine.windows_path(script), f"/reg:{view}", check=True)

    @functools.cache
    def setup_program(self, signer="publisher"):
        """setup_program.cpp as built; see CERTIFICATES for the signers. None leaves it unsigned."""
        program = self._folder / "setup.exe"
        run("x86_64-w64-mingw32-strip", "-o", program, places.BIN / "stand_in_setup.exe")
        return self._signed(program, signer)

    def installer_package(self, signer="publisher"):
        """product.wxs, each time as a new product."""
        package = self._folder / "product.msi"
        run("wixl", "-o", package, Path(__file__).with_name("product.wxs"))
        return self._signed(package, signer)

    def _signed(self, file, signer):
        return self.certificates.sign(file.read_bytes(), signer) if signer else file.read_bytes()

    def _settings(self):
        values = {
            **dict.fromkeys(SECURE_SERVICES, self.service.addresses["https"]),
            **dict.fromkeys(PLAIN_SERVICES, self.service.addresses["http"]),
            "PublisherName": PUBLISHER_NAME,
            "PartnerName": PARTNER_NAME,
        }
        key = places.SETTINGS["OVERRIDE_KEY"]
        lines = "".join(f'"{name}"="{value}"\n' for name, value in values.items())
        return f"[HKEY_LOCAL_MACHINE\\{key}]\n{lines}"

    def _trust(self):
        return "".join([
            *(self._root(self.certificates.der(name), "HKEY_LOCAL_MACHINE")
              for name in TRUSTED_AUTHORITIES),
            *(self._root(self.certificates.der(name), "HKEY_CURRENT_USER")
              for name in USER_AUTHORITIES)])

    @staticmethod
    def _root(der, hive):
        hash_property, certificate_property = 3, 32
        digest = hashlib.sha1(der).digest()
        blob = b"".join(struct.pack("<III", kind, 1, len(value)) + value
                        for kind, value in ((hash_property, digest), (certificate_property, der)))
        store = hive + r"\Software\Microsoft\SystemCertificates\Root\Certificates"
        return f'[{store}\\{digest.hex().upper()}]\n"Blob"=hex:{blob.hex(",")}\n\n'


def decrypt_report(key, hexadecimal):
    """A report as the openssl program decrypts it, without its padding."""
    padded_key = key[:16].ljust(16, b"\0")
    return run("openssl", "enc", "-d", "-aes-128-cbc", "-nopad", "-K", padded_key.hex(),
               "-iv", "00" * 16, input=bytes.fromhex(hexadecimal.decode())).rstrip(b"\0")


def encipher_language_file(document):
    """RC4 with the product's key, written out here because openssl takes no key of that length."""
    key = places.SETTINGS["LANGUAGE_FILE_KEY"].encode()
    state, j = list(range(256)), 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]
    result, i, j = bytearray(), 0, 0
    for byte in document:
        i = (i + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        result.append(byte ^ state[(state[i] + state[j]) % 256])
    return bytes(result)
