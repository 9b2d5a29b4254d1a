"""End-to-end tests of the browser build: build/web served on 127.0.0.1 and
played in headless Chromium. Usage: web_game_test.py BUILD_DIR CASE"""
import json
import struct
import sys
import tempfile
import time
import zlib

from browser import Browser, serve

# A key's value as IndexedDB holds it, read afresh from the database.
STORED = """new Promise(function (done) {
  indexedDB.open("tessaloo").onsuccess = function (event) {
    event.target.result.transaction("prefs").objectStore("prefs").get(%s).onsuccess =
      function (got) { done(got.target.result === undefined ? null : got.target.result); };
  };
})"""
# The tutorial's end is staged and its transaction complete.
TUTORIAL_SAVED = ("Module.tessPrefs && Module.tessPrefs.values['tessaloo.tut_finish'] === '1'"
                  " && Module.tessPrefs.pending === 0")

# Game frames of 1/120 s per page frame: plays a few times faster than real time.
FAST = "steps=8"
TIMEOUT = 150


def png_pixels(png):
    """(width, height, set of distinct RGB colours) of an 8-bit RGB(A) PNG."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, width = 8, b"", 0
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG format %d/%d" % (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, up_left = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else up_left)) & 255
        if row % 4 == 0:
            for x in range(0, stride, channels * 4):
                colours.add(bytes(line[x:x + 3]))
        previous = line
    return width, height, colours


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def tutorial_then_reload(site, profile):
    """A first launch plays the tutorial with the autoplayer to its end and the
    page reports it; reloaded in the same browser profile, the game starts at
    the home screen. A new profile, for contrast, starts the tutorial again."""
    with Browser(profile) as browser:
        page = browser.page(site + "/index.html?autoplay&seed=5&" + FAST)
        outcome = page.wait_for_text("outcome", "Level 0: won", TIMEOUT)
        print(outcome.strip())
        stored = page.evaluate(STORED % json.dumps("tessaloo.tut_finish"), await_promise=True)
        check(stored == "1", "tut_finish not saved: %r" % stored)
        page.navigate(site + "/index.html?quitAfter=3&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        state = page.text_of("state")
        print("reloaded:", state)
        check("home=1" in state and "level=0" not in state, "not at home: " + state)
    with tempfile.TemporaryDirectory() as fresh, Browser(fresh) as browser:
        page = browser.page(site + "/index.html?quitAfter=3&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        state = page.text_of("state")
        print("new player:", state)
        check("home=0" in state and "level=0" in state, "a new player skipped the tutorial: " + state)


def level_won(site, profile):
    """A scripted level is won; the screenshot is the page's size and shows the board."""
    with Browser(profile) as browser:
        page = browser.page(site + "/index.html?level=1&seed=5&autoplay&autoplayThink=0.2&" + FAST)
        outcome = page.wait_for_text("outcome", "Level 1: won", TIMEOUT)
        print(outcome.strip())
        width, height, colours = png_pixels(page.screenshot())
        print("screenshot %dx%d, %d colours" % (width, height, len(colours)))
        check((width, height) == (browser.width, browser.height),
              "screenshot is %dx%d" % (width, height))
        check(len(colours) > 32, "screenshot nearly blank: %d colours" % len(colours))


def killed_after_save(site, profile):
    """Chromium killed the moment the page reports the tutorial's end saved:
    the next start in that profile is at the home screen."""
    with Browser(profile) as browser:
        page = browser.page(site + "/index.html?autoplay&seed=5&" + FAST)
        deadline = time.monotonic() + TIMEOUT
        while not page.evaluate(TUTORIAL_SAVED):
            check(time.monotonic() < deadline, "the tutorial's end was never saved; state %r"
                  % page.text_of("state"))
            time.sleep(0.01)
        print("saved:", page.text_of("saved"))
        browser.kill()
    with Browser(profile) as browser:
        page = browser.page(site + "/index.html?quitAfter=3&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        state = page.text_of("state")
        print("after the kill:", state)
        check("home=1" in state and "level=0" not in state, "progress lost: " + state)


# Run in the page before its own scripts: a storage that refuses every
# write (each transaction aborts, as a full disk makes it), and a browser
# without IndexedDB.
REFUSING_STORAGE = """(function () {
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    var opened = transaction.apply(this, arguments);
    if (mode === "readwrite") Promise.resolve().then(function () { opened.abort(); });
    return opened;
  };
})();"""
NO_INDEXED_DB = "Object.defineProperty(window, 'indexedDB', {get: function () { throw new Error('off'); }});"


def storage_unavailable(site, profile):
    """A storage that refuses every write is logged once and the tutorial
    still plays to its end; without IndexedDB the progress goes to
    localStorage, logged once, and a reload finds it."""
    cases = [(REFUSING_STORAGE, "the browser refused to save", "home=0"),
             (NO_INDEXED_DB, "no IndexedDB", "home=1")]
    for script, logged, after_reload in cases:
        with tempfile.TemporaryDirectory() as fresh, Browser(fresh) as browser:
            page = browser.page("about:blank")
            browser.call("Page.enable", session=page.session)
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": script},
                         session=page.session)
            page.navigate(site + "/index.html?autoplay&seed=5&" + FAST)
            print(page.wait_for_text("outcome", "Level 0: won", TIMEOUT).strip())
            lines = [line for line in browser.console if "storage:" in line]
            print("logged:", lines)
            check(len(lines) == 1 and logged in lines[0], "wanted one %r: %r" % (logged, lines))
            page.navigate(site + "/index.html?quitAfter=3&" + FAST)
            page.wait_for_text("done", "1", TIMEOUT)
            state = page.text_of("state")
            print("reloaded:", state)
            check(after_reload in state, "wanted %s after the reload: %s" % (after_reload, state))


CASES = {"tutorial_then_reload": tutorial_then_reload, "level_won": level_won,
         "killed_after_save": killed_after_save, "storage_unavailable": storage_unavailable}

if __name__ == "__main__":
    build_dir, case = sys.argv[1], sys.argv[2]
    with serve(build_dir) as site, tempfile.TemporaryDirectory() as profile:
        CASES[case](site, profile)
    print("%s: passed" % case)
