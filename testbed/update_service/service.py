"""One loopback server in the place of the update, language, report and link services."""

import dataclasses
import http.server
import socket
import ssl
import threading

HANDSHAKE_KEY = "SessionKey"
HANDSHAKE_TOKEN = "#token"
CUSTOMER_ID = "C-4711"
DRIP_SECONDS = 0.25


@dataclasses.dataclass
class Reply:
    """`fault` is one of:
    "short-body"  the connection closes after half of the announced body
    "stall"       nothing at all is sent until release()
    "hold"        the second half of the body is sent after release()
    "no-length"   the body's length is not announced
    "chunked"     the body comes in chunks, without a length
    "cut-chunks"  the connection closes after half of the body, before the last chunk
    "drip"        the body comes one byte at a time, DRIP_SECONDS apart, and the rest after release()
    `repeat` sends the body that many times over.
    """

    body: bytes = b""
    status: int = 200
    fault: str = ""
    location: str = ""
    repeat: int = 1


@dataclasses.dataclass
class Request:
    scheme: str
    method: str
    target: str
    version: str
    headers: str
    body: bytes


class _Handler(http.server.BaseHTTPRequestHandler):
    def parse_request(self):
        # The language request has a blank in its query, which a client may leave as it is.
        method, _, rest = self.raw_requestline.partition(b" ")
        target, _, version = rest.rpartition(b" ")
        self.raw_requestline = b" ".join((method, target.replace(b" ", b"%20"), version))
        return super().parse_request()

    def do_GET(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        headers = "".join(f"{name}: {value}\n" for name, value in self.headers.items())
        request = Request(self.server.scheme, self.command, self.path, self.request_version,
                          headers, body)
        self._send(*self.server.service.answer(request))

    do_POST = do_GET

    def _send(self, reply, released):
        if reply.fault == "stall":
            released.wait()
        chunked = reply.fault in ("chunked", "cut-chunks")
        if chunked:
            self.protocol_version = "HTTP/1.1"
        self.send_response(reply.status)
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        elif reply.fault != "no-length":
            self.send_header("Content-Length", len(reply.body) * reply.repeat)
        if reply.location:
            self.send_header("Location", reply.location)
        self.send_header("Connection", "close")
        self.end_headers()

        pieces = _pieces(reply.body, reply.repeat)
        if reply.fault == "drip":
            pieces = _drops(b"".join(pieces), released)
        if chunked:
            pieces = (b"%x\r\n%s\r\n" % (len(piece), piece) for piece in pieces)
        half = len(reply.body) * reply.repeat // 2
        sent = 0
        for piece in pieces:
            if sent >= half and reply.fault in ("short-body", "cut-chunks"):
                return
            if sent >= half and reply.fault == "hold":
                released.wait()
            self.wfile.write(piece)
            sent += len(piece)
        if chunked:
            self.wfile.write(b"0\r\n\r\n")

    def log_message(self, *_):
        pass


def _pieces(body, repeat):
    """The body, `repeat` times, in pieces that split it in half."""
    half = len(body) // 2
    for _ in range(repeat):
        yield from (piece for piece in (body[:half], body[half:]) if piece)


def _drops(body, released):
    for at, byte in enumerate(body):
        if released.wait(DRIP_SECONDS):
            yield body[at:]
            return
        yield bytes([byte])


class _Listener(http.server.ThreadingHTTPServer):
    request_queue_size = 64

    def __init__(self, service, certificate_files=None):
        super().__init__(("127.0.0.1", 0), _Handler)
        self.service = service
        self.scheme = "https" if certificate_files else "http"
        self._tls = None
        if certificate_files:
            self._tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self._tls.load_cert_chain(*certificate_files)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    @property
    def address(self):
        return f"{self.scheme}://localhost:{self.server_port}"

    def finish_request(self, request, client_address):
        try:
            if self._tls:
                request = self._tls.wrap_socket(request, server_side=True)
            with request:
                super().finish_request(request, client_address)
        except OSError:
            pass  # Clients hang up and refuse certificates on purpose.


class Service:
    """Answers as scripted with serve(). Unscripted, it hands out handshakes, accepts whatever is
    posted, and knows no other page. It runs until the process ends.

    `addresses` has the four ways to it: "http", "https", "untrusted" (https with a certificate of
    an unknown authority) and "refused" (a port where nothing listens).
    """

    def __init__(self, certificates):
        self._released = threading.Event()
        self.reset()
        self._unheard = socket.socket()
        self._unheard.bind(("127.0.0.1", 0))
        self.addresses = {
            "http": _Listener(self).address,
            "https": _Listener(self, certificates.files("server")).address,
            "untrusted": _Listener(self, certificates.files("false-server")).address,
            "refused": f"http://localhost:{self._unheard.getsockname()[1]}",
        }

    def reset(self):
        self.requests = []
        self._replies = {}
        self.release()

    def serve(self, route, reply):
        """`route` is a path without its query, alone or after "GET " or "POST "."""
        self._replies[route] = reply

    def release(self):
        """Lets the replies go on that are stalled or held now."""
        released, self._released = self._released, threading.Event()
        released.set()

    def answer(self, request):
        """Notes the request; gives its reply and the event that releases that reply."""
        released = self._released
        path, _, query = request.target.partition("?")
        reply = self._replies.get(f"{request.method} {path}") or self._replies.get(path)
        self.requests.append(request)
        return reply or _unscripted_reply(request.method, query), released


def _unscripted_reply(method, query):
    if query == "do=first":
        return Reply(f"{HANDSHAKE_KEY}\r\n{HANDSHAKE_TOKEN}".encode())
    if method == "POST":
        return Reply(f"<r><code>OK</code><customerID>{CUSTOMER_ID}</customerID></r>".encode())
    return Reply(b"<html>Not found</html>", 404)
