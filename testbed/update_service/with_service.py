"""Runs a Windows test program with the stand-in at its command (see control_channel.h)."""

import os
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading

from testbed.update_service import stand_in, vzip
from testbed.update_service.cabinet import cabinet
from testbed.update_service.service import Reply
from tests.support import wine


class Commands:
    """Each public method takes byte strings and gives a list of them, or nothing."""

    def __init__(self, outside):
        self._outside = outside
        self._service = outside.service

    def reset(self):
        self._service.reset()

    def release(self):
        self._service.release()

    def address(self, way):
        return [self._service.addresses[way.decode()].encode()]

    def serve(self, route, body, status, fault, location, repeat):
        self._service.serve(route.decode(), Reply(body, int(status), fault.decode(),
                                                  location.decode(), int(repeat)))

    def requests(self):
        return [field for r in list(self._service.requests)
                for field in (r.scheme.encode(), r.method.encode(), r.target.encode(),
                              r.version.encode(), r.headers.encode(), r.body)]

    def pack(self, *names_and_contents):
        return [vzip.pack(dict(zip(names_and_contents[::2], names_and_contents[1::2])))]

    def fingerprint(self, signer):
        return [self._outside.certificates.fingerprint(signer.decode()).encode()]

    def key_fingerprint(self, signer):
        return [self._outside.certificates.key_fingerprint(signer.decode()).encode()]

    def link(self, name, target):
        """A Unix symbolic link, which Wine shows where Windows would have a symbolic link."""
        unix = [wine.unix_path(path.decode()) for path in (name, target)]
        unix[0].symlink_to(unix[1])

    def unlink(self, name):
        """Removes such a link, never what it leads to."""
        wine.unix_path(name.decode()).unlink()

    def revocation_list(self):
        return [self._outside.certificates.revocation_list()]

    def sign(self, contents, signer):
        return [self._outside.certificates.sign(contents, signer.decode()) if signer else contents]

    def cabinet(self, signer):
        return self.sign(cabinet("component.txt", b"A component's file.\r\n"), signer)

    def setup_program(self, signer):
        return [self._outside.setup_program(signer.decode())]

    def installer_package(self, signer):
        return [self._outside.installer_package(signer.decode())]

    def decrypt_report(self, key, hexadecimal):
        return [stand_in.decrypt_report(key, hexadecimal)]

    def encipher_language_file(self, document):
        return [stand_in.encipher_language_file(document)]


class ControlHandler(socketserver.StreamRequestHandler):
    """A command that raises is not answered, which fails the test that gave it."""

    def handle(self):
        name, *arguments = [self.rfile.read(self._number()) for _ in range(self._number())]
        fields = getattr(self.server.commands, name.decode())(*arguments) or []
        self.wfile.write(struct.pack("<I", len(fields)) +
                         b"".join(struct.pack("<I", len(field)) + field for field in fields))

    def _number(self):
        return struct.unpack("<I", self.rfile.read(4))[0]


def main():
    with tempfile.TemporaryDirectory(prefix="tesselo-") as folder:
        control = socketserver.TCPServer(("127.0.0.1", 0), ControlHandler)
        control.commands = Commands(stand_in.StandIn(folder))
        threading.Thread(target=control.serve_forever, daemon=True).start()
        environment = {**os.environ, "TESSELO_CONTROL_PORT": str(control.server_address[1])}
        # The updater reads files beside its program, so each test program gets a folder of its own.
        program = shutil.copy(sys.argv[1], tempfile.mkdtemp(dir=folder))
        command = [os.environ["WINE"], program, *sys.argv[2:]]
        return subprocess.run(command, env=environment).returncode


if __name__ == "__main__":
    sys.exit(main())
