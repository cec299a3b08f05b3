"""A headless Chromium driven over its debugging protocol, for the page's tests: keys, touches,
viewports, storage and the page's own state, as a player's browser would have them.

    with Browser(work_folder) as browser:
        page = browser.open("http://127.0.0.1:8000/index.html?play&probe")
        page.wait_for("document.title.startsWith('gryvel steps=')")
        page.key("ArrowLeft", down=True)
"""

import json
import os
import re
import shutil
import subprocess
import time
import urllib.request

import websocket


class PageError(Exception):
    pass


class Checks:
    """Checks that go on after a failure, each printed; `failed` lists those that failed."""

    def __init__(self):
        self.failed = []

    def __call__(self, ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        if not ok:
            self.failed.append(what)


def probe(page):
    """The probe's fields in the page's title (?probe), as numbers (the hash left out)."""
    title = page.evaluate("document.title")
    return {name: float(value) for name, value in re.findall(r"(\w+)=([-0-9.a-f]+)", title)
            if re.fullmatch(r"-?[0-9.]+", value)}


class Page:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise PageError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise PageError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=60, what=None):
        """The expression's value once it is true; fails after `seconds`. An expression that
        throws counts as not yet: a page being loaded has no elements for a moment."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = self.evaluate(expression)
            except PageError:
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                title = self.evaluate("document.title")
                raise PageError(f"{what or expression}: not so after {seconds} s (title: {title})")
            time.sleep(0.1)

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def key(self, key, down, repeat=False, modifiers=0):
        """A key by its KeyboardEvent.key name, with the code and key code a keyboard gives;
        modifiers: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift."""
        codes = {"ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39),
                 "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40),
                 " ": ("Space", 32), "Escape": ("Escape", 27), "F11": ("F11", 122),
                 "-": ("Minus", 189)}
        code, vk = codes[key] if key in codes else ("Key" + key.upper(), ord(key.upper()))
        params = {"type": "keyDown" if down else "keyUp", "key": key, "code": code,
                  "windowsVirtualKeyCode": vk, "autoRepeat": repeat, "modifiers": modifiers}
        if down and len(key) == 1:
            params["text"] = key
        self.send("Input.dispatchKeyEvent", **params)

    def touch(self, kind, points):
        """A touch event: kind touchStart, touchMove, touchEnd; points [(x, y), ...] in CSS px."""
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def close(self):
        self.socket.close()


class Browser:
    """Headless Chromium with a fresh profile in `work`, as the machine's tests start it."""

    def __init__(self, work, extra=()):
        self.profile = os.path.join(work, "cdp-profile")
        shutil.rmtree(self.profile, ignore_errors=True)
        self.process = subprocess.Popen(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
             *extra, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 90
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise PageError("chromium did not open its debugging port")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def open(self, url):
        """A new tab at `url`, its protocol connection ready."""
        request = urllib.request.Request(
            f"http://127.0.0.1:{self.port}/json/new?{urllib.request.quote(url, safe='')}",
            method="PUT")
        target = json.load(urllib.request.urlopen(request))
        page = Page(target["webSocketDebuggerUrl"])
        page.send("Runtime.enable")
        page.send("Page.enable")
        return page

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
