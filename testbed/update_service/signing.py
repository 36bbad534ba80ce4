"""Authorities and certificates made on the spot, and files signed with them."""

import hashlib
import ssl
import subprocess
import threading
import uuid

# For each certificate: its authority, its purpose and its subject's common name. The authorities
# "trusted" and "second" are roots of the machine, "user" one of the user only. An authority of the
# purpose "authority" stands between a root and the certificates that it issues, which carry it.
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
    # The publisher's name from a root that only the user trusts.
    "user-rooted": ("user", "codeSigning", "Velmo"),
    # The publisher's name from an authority under the second root that has the trusted one's name.
    "look-alike": ("look-alike authority", "codeSigning", "Velmo"),
    "look-alike authority": ("second", "authority", "Test authority (trusted)"),
    # The publisher's name, on the trusted authority's revocation list, and with a list that cannot
    # be fetched.
    "revoked": ("trusted", "codeSigning", "Velmo"),
    "unchecked": ("trusted", "codeSigning", "Velmo"),
    "server": ("trusted", "serverAuth", "localhost"),
    "false-server": ("unknown", "serverAuth", "localhost"),
}
# Where certificates say that their authority's revocation list is: "listed" where the trusted
# authority's list is served (as revocation_list() makes it, at REVOCATION_PATH), "unreachable" at a
# port where nothing listens. Certificates.revocation_servers gives the addresses.
REVOCATION = {"revoked": "listed", "unchecked": "unreachable"}
REVOKED = ("revoked",)
REVOCATION_PATH = "/revocation/trusted.crl"
TRUSTED_AUTHORITIES = ("trusted", "second")
USER_AUTHORITIES = ("user",)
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
        self.revocation_servers = {}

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

    def key_fingerprint(self, name):
        """Of the DER encoding of the certificate's SubjectPublicKeyInfo, as openssl gives it."""
        key = run("openssl", "x509", "-pubkey", "-noout", "-in", self.files(name)[0])
        encoded = run("openssl", "pkey", "-pubin", "-outform", "DER", input=key)
        return hashlib.sha256(encoded).hexdigest()

    def revocation_list(self):
        """The trusted authority's list of the certificates in REVOKED, in DER."""
        folder = self._folder / "revocation"
        folder.mkdir(exist_ok=True)
        index, settings, listed = folder / "index.txt", folder / "ca.cnf", folder / "list.pem"
        serials = [run("openssl", "x509", "-noout", "-serial", "-in", self.files(name)[0])
                   .decode().strip().partition("=")[2] for name in REVOKED]
        index.write_text("".join(f"R\t491231235959Z\t240101000000Z\t{serial}\tunknown\t/CN=x\n"
                                 for serial in serials))
        settings.write_text(f"[ca]\ndefault_ca = authority\n[authority]\ndatabase = {index}\n"
                            "default_md = sha256\ndefault_crl_days = 30\n")
        certificate, key = self.files("trusted")
        run("openssl", "ca", "-gencrl", "-batch", "-config", settings, "-keyfile", key,
            "-cert", certificate, "-out", listed)
        return run("openssl", "crl", "-in", listed, "-outform", "DER")

    def sign(self, data, name):
        """A program or installer package with the signature of that certificate."""
        certificate, key = self.files(name)
        unsigned, signed, chain = (self._folder / uuid.uuid4().hex for _ in range(3))
        unsigned.write_bytes(data)
        # The signature carries every certificate below the root.
        chain.write_text("".join(self.files(link)[0].read_text()
                                 for link in self._below_root(name)))
        run("osslsigncode", "sign", "-h", "sha256", "-certs", chain, "-key", key,
            "-in", unsigned, "-out", signed)
        return signed.read_bytes()

    def _below_root(self, name):
        while name in CERTIFICATES:
            yield name
            name = CERTIFICATES[name][0]

    def _issuing_options(self, name):
        if name not in CERTIFICATES:
            return ["-subj", f"/CN=Test authority ({name})",
                    "-addext", "keyUsage=keyCertSign,cRLSign"]
        authority, purpose, subject = CERTIFICATES[name]
        certificate, key = self.files(authority)
        if purpose == "authority":
            return ["-subj", f"/CN={subject}", "-CA", certificate, "-CAkey", key,
                    "-addext", "basicConstraints=critical,CA:TRUE",
                    "-addext", "keyUsage=keyCertSign,cRLSign"]
        revocation = []
        if name in REVOCATION:
            server = self.revocation_servers[REVOCATION[name]]
            revocation = ["-addext", f"crlDistributionPoints=URI:{server}{REVOCATION_PATH}"]
        return ["-subj", f"/CN={subject}", "-CA", certificate, "-CAkey", key, *revocation,
                "-addext", "basicConstraints=CA:FALSE",
                "-addext", f"extendedKeyUsage={purpose}",
                "-addext", "subjectAltName=DNS:localhost"]
