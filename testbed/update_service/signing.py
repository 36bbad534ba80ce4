"""Authorities and certificates made on the spot, and files signed with them."""

import hashlib
import ssl
import subprocess
import threading
import uuid

# For each certificate: its authority, its purpose and its subject's common name. Only the
# authorities "trusted" and "second" are made known to Wine.
CERTIFICATES = {
    "publisher": ("trusted", "codeSigning", "Velmo"),
    # The publisher's next certificate, with a key of its own.
    "renewed": ("trusted", "codeSigning", "Velmo"),
    # The publisher's name from another authority that the system trusts.
    "impostor": ("second", "codeSigning", "Velmo"),
    "partner": ("trusted", "codeSigning", "Partner maker"),
    "other": ("trusted", "codeSigning", "Other maker"),
    # The publisher's name from an authority that nobody trusts.
    "stranger": ("unknown", "codeSigning", "Velmo"),
    "server": ("trusted", "serverAuth", "localhost"),
    "false-server": ("unknown", "serverAuth", "localhost"),
}
TRUSTED_AUTHORITIES = ("trusted", "second")
PUBLISHER_NAME = "Velmo"
PARTNER_NAME = "Partner maker"

def run(*command, **options):
    """What a tool prints; raises with its complaint when it fails."""
    result = subprocess.run([str(word) for word in command], capture_output=True, **options)
    if result.returncode:
        raise RuntimeError(f"{command[0]} failed: {result.stdout + result.stderr}")
    return result.stdout


class Certificates:
    """Makes each key and certificate in `folder` when it is first needed."""

    def __init__(self, folder):
        self._folder = folder
        self._lock = threading.RLock()

    def files(self, name):
        """The paths of the certificate and of its key."""
        certificate, key = self._folder / f"{name}.pem", self._folder / f"{name}.key"
        with self._lock:
            if not certificate.exists():
                # Three small primes are found much sooner than two large ones.
                run("openssl", "req", "-x509", "-newkey", "rsa:2048",
                    "-pkeyopt", "rsa_keygen_primes:3", "-noenc", "-days", "30",
                    "-out", certificate, "-keyout", key, *self._issuing_options(name))
        return certificate, key

    def der(self, name):
        return ssl.PEM_cert_to_DER_cert(self.files(name)[0].read_text())

    def fingerprint(self, name):
        return hashlib.sha256(self.der(name)).digest().hex(":")

    def sign(self, data, name):
        """A program or installer package with the signature of that certificate."""
        certificate, key = self.files(name)
        unsigned, signed = (self._folder / uuid.uuid4().hex for _ in range(2))
        unsigned.write_bytes(data)
        run("osslsigncode", "sign", "-h", "sha256", "-certs", certificate, "-key", key,
            "-in", unsigned, "-out", signed)
        return signed.read_bytes()

    def _issuing_options(self, name):
        if name not in CERTIFICATES:
            return ["-subj", f"/CN=Test authority ({name})", "-addext", "keyUsage=keyCertSign"]
        authority, purpose, subject = CERTIFICATES[name]
        certificate, key = self.files(authority)
        return ["-subj", f"/CN={subject}", "-CA", certificate, "-CAkey", key,
                "-addext", "basicConstraints=CA:FALSE",
                "-addext", f"extendedKeyUsage={purpose}",
                "-addext", "subjectAltName=DNS:localhost"]
