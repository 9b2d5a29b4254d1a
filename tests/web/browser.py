"""Headless Chromium driven over its DevTools pipe, and a static file server
for the site folder, both on this machine only and both stopped by the context
managers however a test ends. Standard library only."""
import base64
import contextlib
import fcntl
import http.server
import json
import os
import select
import shutil
import signal
import subprocess
import threading
import time

CHROMIUM_FLAGS = [
    "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--remote-debugging-pipe", "--mute-audio",
]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the server's current folder; a file with a precompressed .gz
    twin goes out as that twin with Content-Encoding, as a real host is set
    up to do. Every request path is noted on the server."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def __init__(self, request, client_address, server):
        super().__init__(request, client_address, server, directory=server.folder)

    def do_GET(self):
        self.server.requests.append(self.path.split("?", 1)[0])
        path = self.translate_path(self.path)
        if self.path.split("?", 1)[0] in self.server.stall_once:
            self.server.stall_once.discard(self.path.split("?", 1)[0])
            self._stall(path)
            return
        if ("gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path)
                and os.path.isfile(path + ".gz")):
            with open(path + ".gz", "rb") as packed:
                body = packed.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def _stall(self, path):
        """Half of the file, then nothing, until the server stops (a minute at most)."""
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body[:len(body) // 2])
        self.wfile.flush()
        self.server.stopping.wait(60)

    def log_message(self, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, folder, port=0):
        self.folder = folder
        self.requests = []
        self.stall_once = set()  # paths whose next answer stops halfway
        self.stopping = threading.Event()
        super().__init__(("127.0.0.1", port), SiteHandler)
        self.url = "http://127.0.0.1:%d" % self.server_address[1]
        self._thread = threading.Thread(target=self.serve_forever, daemon=True)
        self._thread.start()

    def stop(self):
        self.stopping.set()
        self.shutdown()
        self.server_close()


@contextlib.contextmanager
def site_server(folder, port=0):
    """Serves `folder` on 127.0.0.1 (at a free port unless given); yields the server."""
    server = SiteServer(folder, port)
    try:
        yield server
    finally:
        server.stop()


@contextlib.contextmanager
def serve(directory):
    """Serves `directory` on 127.0.0.1 at a free port; yields the base URL."""
    with site_server(directory) as server:
        yield server.url


def _high_pipe():
    """A pipe whose ends sit above 4, so moving them onto 3 and 4 clobbers neither."""
    ends = []
    for end in os.pipe():
        ends.append(fcntl.fcntl(end, fcntl.F_DUPFD, 10))
        os.close(end)
    return tuple(ends)


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("no chromium on PATH (scripts/install-deps installs it)")


class Browser:
    """One Chromium process on a profile folder; `page()` opens a tab."""

    def __init__(self, profile, width=540, height=960, ratio=1, mobile=False):
        self.width, self.height, self.ratio, self.mobile = width, height, ratio, mobile
        to_child_r, self._to_child = _high_pipe()
        self._from_child, from_child_w = _high_pipe()
        flags = list(CHROMIUM_FLAGS) + ["--user-data-dir=" + profile,
                                        "--window-size=%d,%d" % (width, height)]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root otherwise

        def wire_pipes():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)
            os.setsid()  # its own group: kill() takes every Chromium process at once

        self._process = subprocess.Popen(
            [chromium_binary()] + flags + ["about:blank"], preexec_fn=wire_pipes, close_fds=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(to_child_r)
        os.close(from_child_w)
        # The child holds its own copies; ours must not keep the pipes open.
        for end in (self._to_child, self._from_child):
            os.set_inheritable(end, False)
        self._next_id = 0
        self._buffer = b""
        self.console = []
        self.events = []  # DevTools events of the methods in `watched`, as they came
        self.watched = set()

    @property
    def pid(self):
        return self._process.pid

    def close(self):
        if self._process.poll() is None:
            with contextlib.suppress(Exception):
                self.call("Browser.close", timeout=10)
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_child)
        os.close(self._from_child)

    def kill(self):
        """Ends every Chromium process at once with SIGKILL, as a crash or a
        power cut would: nothing is written out on the way."""
        os.killpg(self._process.pid, signal.SIGKILL)
        self._process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._from_child], [], [], left)[0]:
                raise TimeoutError("chromium did not answer in time")
            chunk = os.read(self._from_child, 1 << 16)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=30):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            request["sessionId"] = session
        os.write(self._to_child, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(
                    str(arg.get("value", "")) for arg in message["params"]["args"]))
            if message.get("method") in self.watched:
                self.events.append(message)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def page(self, url):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget",
                            {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        self.call("Runtime.enable", session=session)
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": self.ratio,
                   "mobile": self.mobile}, session=session)
        if self.mobile:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                      session=session)
        self.call("Page.navigate", {"url": url}, session=session)
        return page


def _steps(start, end, count):
    """The points after `start` on the way to `end`, `count` of them, the last `end`."""
    return [(start[0] + (end[0] - start[0]) * i / count, start[1] + (end[1] - start[1]) * i / count)
            for i in range(1, count + 1)]


class Page:
    def __init__(self, browser, session):
        self.browser, self.session = browser, session

    def navigate(self, url):
        """Loads `url` in this tab: a reload, in the same profile."""
        self.browser.call("Page.navigate", {"url": url}, session=self.session)

    def throttle(self, megabits, latency_ms):
        """The page's network at `megabits` per second down (a quarter of it up)
        and `latency_ms` of latency, as DevTools emulates a mobile network."""
        self.browser.call("Network.enable", session=self.session)
        self.browser.call("Network.emulateNetworkConditions",
                          {"offline": False, "latency": latency_ms,
                           "downloadThroughput": megabits * 1e6 / 8,
                           "uploadThroughput": megabits * 1e6 / 32}, session=self.session)

    def evaluate(self, expression, await_promise=False):
        result = self.browser.call("Runtime.evaluate",
                                   {"expression": expression, "returnByValue": True,
                                    "awaitPromise": await_promise},
                                   session=self.session)
        return result.get("result", {}).get("value")

    def text_of(self, element_id):
        return self.evaluate(
            "(document.getElementById(%s) || {textContent: null}).textContent"
            % json.dumps(element_id))

    def wait_for_text(self, element_id, wanted, timeout):
        """Polls until the element's text holds `wanted`; returns the text."""
        deadline = time.monotonic() + timeout
        text = None
        while time.monotonic() < deadline:
            text = self.text_of(element_id)
            if text is not None and wanted in text:
                return text
            time.sleep(0.25)
        raise AssertionError("#%s never held %r; last %r; state %r; console %r" % (
            element_id, wanted, text, self.text_of("state"), self.browser.console[-20:]))

    def resize(self, width, height, ratio):
        """The page's size in CSS pixels and its device pixel ratio, as a window resize."""
        self.browser.call("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": ratio,
                           "mobile": self.browser.mobile}, session=self.session)

    def mouse_tap(self, x, y):
        """Presses and releases the left button at (x, y), CSS pixels of the page."""
        for kind, button in (("mouseMoved", "none"), ("mousePressed", "left"),
                             ("mouseReleased", "left")):
            self.browser.call("Input.dispatchMouseEvent",
                              {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1},
                              session=self.session)
            time.sleep(0.05)

    def touch_tap(self, x, y):
        """One finger down at (x, y) and up again."""
        self.browser.call("Input.dispatchTouchEvent",
                          {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]},
                          session=self.session)
        time.sleep(0.05)
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []},
                          session=self.session)
        time.sleep(0.05)

    def mouse_drag(self, start, end, steps):
        """The left button pressed at `start`, moved to `end` in `steps` even
        steps, and released there."""
        (x1, y1), (x2, y2) = start, end
        self.browser.call("Input.dispatchMouseEvent",
                          {"type": "mouseMoved", "x": x1, "y": y1, "button": "none"},
                          session=self.session)
        self.browser.call("Input.dispatchMouseEvent",
                          {"type": "mousePressed", "x": x1, "y": y1, "button": "left",
                           "buttons": 1, "clickCount": 1}, session=self.session)
        for x, y in _steps(start, end, steps):
            time.sleep(0.02)
            self.browser.call("Input.dispatchMouseEvent",
                              {"type": "mouseMoved", "x": x, "y": y, "button": "left",
                               "buttons": 1}, session=self.session)
        self.browser.call("Input.dispatchMouseEvent",
                          {"type": "mouseReleased", "x": x2, "y": y2, "button": "left",
                           "buttons": 0, "clickCount": 1}, session=self.session)

    def touch_drag(self, start, end, steps):
        """One finger down at `start`, moved to `end` in `steps` even steps, and lifted."""
        self.browser.call("Input.dispatchTouchEvent",
                          {"type": "touchStart", "touchPoints": [{"x": start[0], "y": start[1]}]},
                          session=self.session)
        for x, y in _steps(start, end, steps):
            time.sleep(0.02)
            self.browser.call("Input.dispatchTouchEvent",
                              {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]},
                              session=self.session)
        self.browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []},
                          session=self.session)

    def screenshot(self):
        data = self.browser.call("Page.captureScreenshot", {"format": "png"},
                                 session=self.session)["data"]
        return base64.b64decode(data)
