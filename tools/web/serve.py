#!/usr/bin/env python3
"""Serves the browser build on this machine, compressed the way a web server would send it.

  serve.py DIR [--port N] [--page NAME]      serves DIR on 127.0.0.1 (port 0 or none: a free one)
  serve.py --size-report DIR [--limit-mb M]  the first page load (page, script, wasm, data) as served
                                             here with gzip, in MB; status 1 above M (default 15)
"""

import argparse
import gzip
import hashlib
import http.server
import os
import sys
import threading
from urllib.parse import unquote

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".map": "application/json",
}
# Already compressed: gzip would only cost time.
STORED_AS_IS = {".png", ".jpg", ".jpeg", ".gif", ".webp", ".woff2"}
GZIP_LEVEL = 6  # what common web servers use by default for dynamic compression

# The files a first visit downloads, by extension after the page's own name.
FIRST_LOAD = (".html", ".js", ".wasm", ".data")
MEGABYTE = 1_000_000


def compress(data):
    # mtime 0: the same file always gives the same bytes, so the reported size is repeatable.
    return gzip.compress(data, compresslevel=GZIP_LEVEL, mtime=0)


def read(path):
    with open(path, "rb") as file:
        return file.read()


def accepts_gzip(header):
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        if fields[0].lower() not in ("gzip", "*"):
            continue
        quality = next((field[2:] for field in fields[1:] if field.lower().startswith("q=")), "1")
        try:
            return float(quality) > 0
        except ValueError:
            return False
    return False


class CompressedFiles:
    """Gzipped bodies, kept while the file is unchanged; a rebuild while serving is picked up."""

    def __init__(self):
        self._lock = threading.Lock()
        self._bodies = {}

    def get(self, path, stat):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self._lock:
            body = self._bodies.get(key)
        if body is None:
            body = compress(read(path))
            with self._lock:
                self._bodies[key] = body
        return body


def make_handler(folder, page, compressed):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.answer(send_body=True)

        def do_HEAD(self):
            self.answer(send_body=False)

        def answer(self, send_body):
            name = self.path.split("?", 1)[0].split("#", 1)[0]
            if name == "/":
                self.send_response(302)
                self.send_header("Location", "/" + page)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = self.resolve(name)
            if path is None:
                self.send_error(404)
                return
            stat = os.stat(path)
            extension = os.path.splitext(path)[1].lower()
            tag = '"%s"' % hashlib.sha1(("%d-%d" % (stat.st_mtime_ns, stat.st_size)).encode()).hexdigest()[:16]
            if self.headers.get("If-None-Match") == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return
            gzipped = extension not in STORED_AS_IS and accepts_gzip(self.headers.get("Accept-Encoding"))
            # A cached compressed body is sent without reading the file again.
            body = compressed.get(path, stat) if gzipped else read(path)
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            if gzipped:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            # Revalidated at every load: a rebuilt game is never mixed with parts of the old one.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", tag)
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def resolve(self, name):
            """The file under the served folder that `name` names; None outside it or when missing."""
            relative = unquote(name).lstrip("/")
            path = os.path.realpath(os.path.join(folder, relative))
            if os.path.commonpath([path, folder]) != folder or not os.path.isfile(path):
                return None
            return path

        def log_message(self, format, *args):
            pass  # quiet: the page's own console says what matters

    return Handler


def serve(folder, port, page):
    folder = os.path.realpath(folder)
    if not os.path.isfile(os.path.join(folder, page)):
        print("serve.py: no %s in %s (build it with scripts/build-web.sh)" % (page, folder), file=sys.stderr)
        return 1
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), make_handler(folder, page, CompressedFiles()))
    except OSError as error:
        print("serve.py: cannot listen on 127.0.0.1:%d: %s" % (port, error.strerror), file=sys.stderr)
        return 1
    server.daemon_threads = True
    print("Glimpse is served at http://127.0.0.1:%d/%s (Ctrl+C stops)" % (server.server_address[1], page), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


def size_report(folder, page, limit):
    stem = os.path.splitext(page)[0]
    sizes = []
    for extension in FIRST_LOAD:
        path = os.path.join(folder, stem + extension)
        if not os.path.isfile(path):
            print("serve.py: %s is missing from the first page load" % path, file=sys.stderr)
            return 1
        sizes.append((stem + extension, len(compress(read(path)))))
    total = sum(size for _, size in sizes)
    within = total <= limit * MEGABYTE
    parts = ", ".join("%s %.2f" % (name, size / MEGABYTE) for name, size in sizes)
    print("First page load, gzip-compressed as served: %.2f MB (%s); %s the limit of %g MB"
          % (total / MEGABYTE, parts, "within" if within else "OVER", limit))
    return 0 if within else 1


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of Glimpse on 127.0.0.1.")
    parser.add_argument("folder", help="the build output (glimpse.html, .js, .wasm, .data)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: a free one)")
    parser.add_argument("--page", default="glimpse.html", help="the page the address points at")
    parser.add_argument("--size-report", action="store_true", help="report the compressed first load instead")
    parser.add_argument("--limit-mb", type=float, default=15, help="the size report's limit (default 15)")
    arguments = parser.parse_args()
    if arguments.size_report:
        return size_report(arguments.folder, arguments.page, arguments.limit_mb)
    return serve(arguments.folder, arguments.port, arguments.page)


if __name__ == "__main__":
    sys.exit(main())
