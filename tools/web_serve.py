#!/usr/bin/env python3
"""Serves the built page (build/web) on a loopback port, with a stand-in for the ad-configuration
service at /ads/req.php, so the page's ad request gets an answer from its own origin. A file with a
.gz beside it goes out gzipped to a browser that takes it, as a web server set up for the site would.

    python3 tools/web_serve.py [DIR] [--port N]      (port 0, the default: any free port)
"""
import argparse
import functools
import http.server
import json
import os
import threading

AD_PATH = "/ads/req.php"
AD_REPLY = {"placement": "web", "type": 1, "key": "stand-in"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".pack": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def do_GET(self):
        self.server.requested.append(self.path)
        if self.path.split("?", 1)[0] == AD_PATH:
            self.server.ad_queries.append(self.path.partition("?")[2])
            if self.server.oversized_ad_reply:
                self.send_oversized_reply(*self.server.oversized_ad_reply)
                return
            body = json.dumps(AD_REPLY).encode()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        path = self.translate_path(self.path)
        if os.path.isfile(path + ".gz") and "gzip" in self.headers.get("Accept-Encoding", ""):
            with open(path + ".gz", "rb") as file:
                body = file.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def send_oversized_reply(self, size, with_length):
        """A reply of size bytes of spaces, with its Content-Length or ended only by the close; what
        was sent before the client hung up goes to the server's oversized_sent."""
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        if with_length:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        chunk = b" " * (1 << 20)
        sent = 0
        try:
            while sent < size:
                self.wfile.write(chunk[:size - sent])
                sent += min(len(chunk), size - sent)
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.server.oversized_sent.append(sent)
        self.close_connection = True

    def log_message(self, format, *args):
        pass


class PageServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, folder, port=0):
        super().__init__(("127.0.0.1", port), functools.partial(PageHandler, directory=folder))
        self.ad_queries = []
        self.requested = []  # every path asked for, in order
        # (bytes, with a Content-Length) for tests of the client's body cap; None: the usual reply.
        self.oversized_ad_reply = None
        self.oversized_sent = []

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.server_address[1]

    def start_in_background(self):
        threading.Thread(target=self.serve_forever, daemon=True).start()
        return self


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build/web")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()
    server = PageServer(args.folder, args.port)
    print("Serving %s at %s (Ctrl-C stops)" % (args.folder, server.url), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
