"""End-to-end tests of the browser build: build/web/site served on 127.0.0.1 and
played in headless Chromium. Usage: web_game_test.py SITE_DIR CASE"""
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


def png_rows(png):
    """(width, height, channels, rows of bytes) of an 8-bit RGB(A) PNG."""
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
    rows = []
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
        rows.append(line)
        previous = line
    return width, height, channels, rows


def png_pixels(png):
    """(width, height, set of distinct RGB colours) of an 8-bit RGB(A) PNG."""
    width, height, channels, rows = png_rows(png)
    colours = set()
    for line in rows[::4]:
        for x in range(0, width * channels, channels * 4):
            colours.add(bytes(line[x:x + 3]))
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
    """A scripted level is won, drawn with the 2D canvas and with WebGL; the
    screenshot is the page's size and shows the board."""
    for renderer in ("2d", "webgl"):
        with Browser(profile) as browser:
            page = browser.page(site + "/index.html?level=1&seed=5&autoplay&autoplayThink=0.2&"
                                "renderer=%s&%s" % (renderer, FAST))
            outcome = page.wait_for_text("outcome", "Level 1: won", TIMEOUT)
            print(renderer, outcome.strip())
            width, height, colours = png_pixels(page.screenshot())
            print("%s: screenshot %dx%d, %d colours" % (renderer, width, height, len(colours)))
            check((width, height) == (browser.width, browser.height),
                  "%s: screenshot is %dx%d" % (renderer, width, height))
            check(len(colours) > 32, "%s: screenshot nearly blank: %d colours" % (
                renderer, len(colours)))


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


def state_number(page, name):
    """A number of the #state line (tiles=40: 40); None before the line has it
    or while it reads none."""
    for part in (page.text_of("state") or "").split():
        key, _, value = part.partition("=")
        if key == name:
            return float(value) if value != "none" else None
    return None


def wait_for(condition, timeout, failure):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.2)
    raise AssertionError(failure())


def pointer_input(site, profile):
    """Real pointer input through the browser: two tiles that join are clicked
    with the mouse, then two more tapped with a finger, at the canvas points the
    page reports for them; each pair leaves the board."""
    # At twice the pixels, so points of the page and of the canvas differ.
    with Browser(profile, ratio=2) as browser:
        page = browser.page(site + "/index.html?level=1&seed=5&consent=refuse")
        wait_for(lambda: (state_number(page, "played") or 0) >= 2 and
                 (state_number(page, "tiles") or 0) > 0, TIMEOUT,
                 lambda: "level 1 never settled: %r" % page.text_of("state"))
        for device, tap in (("mouse", page.mouse_tap), ("touch", page.touch_tap)):
            before = state_number(page, "tiles")
            page.evaluate("Module._tess_report_joinable_pair()")
            pair = page.text_of("pair")
            check(pair and pair != "none", "no joinable pair on the board: %r" % pair)
            x1, y1, x2, y2 = (float(n) for n in pair.split())
            tap(x1, y1)
            tap(x2, y2)
            wait_for(lambda: state_number(page, "tiles") == before - 2, 10,
                     lambda: "%s taps at %s left %r tiles of %d" % (
                         device, pair, state_number(page, "tiles"), before))
            print("%s: the pair at %s left the board, %d tiles left" % (
                device, pair, before - 2))


# A returning player's saved state, written into the page's own IndexedDB
# before the game reads it: the tutorial done, level 30 unlocked, and every
# stage's unlock already shown so the map opens straight at its level.
RETURNING_PLAYER = dict([("tessaloo.tut_finish", "1"), ("tessaloo.level_unlocked", "30")] +
                        [("tessaloo.StageUnlockShowed%d" % n, "1") for n in range(10)])
WRITE_PREFS = """new Promise(function (done, failed) {
  var request = indexedDB.open("tessaloo", 1);
  request.onupgradeneeded = function () { request.result.createObjectStore("prefs"); };
  request.onerror = function () { failed(String(request.error)); };
  request.onsuccess = function () {
    var writes = request.result.transaction("prefs", "readwrite");
    var values = %s;
    for (var key in values) writes.objectStore("prefs").put(values[key], key);
    writes.oncomplete = function () { request.result.close(); done(true); };
    writes.onerror = function () { failed(String(writes.error)); };
  };
})"""


def map_drag(site, profile):
    """A returning player opens the map; a mouse drag up and then a finger
    drag down each carry the map's scroll the same way, and neither opens a
    level (a drag is not a tap)."""
    with Browser(profile) as browser:
        # Any page of the site shares the game's storage; this one is a 404.
        page = browser.page(site + "/no-game-here")
        time.sleep(0.5)
        check(page.evaluate(WRITE_PREFS % json.dumps(RETURNING_PLAYER), await_promise=True),
              "the saved state was not written")
        # The map opens its unlocked level's target popup by itself: closed first.
        page.navigate(site + "/index.html?seed=5&consent=refuse&tap=UI/All/Home/Map"
                      "&tap=PopupManager/Popups/PopupLevelTarget/Panel/Close")
        wait_for(lambda: "target=1" in (page.text_of("state") or ""), TIMEOUT,
                 lambda: "the map never opened its level: %r" % page.text_of("state"))
        seen = []
        wait_for(lambda: map_still(page, seen), TIMEOUT,
                 lambda: "the map never came to rest with its target popup closed: %r" % seen[-3:])
        # Each starts on level 28's button (below level 30, centred on the
        # 540x960 page). After a short drag the button still lies under the
        # press, so a drag taken for a tap would open it. Finger up shows what
        # lies below: the scroll falls; finger down, it rises.
        drags = (("mouse", page.mouse_drag, (413, 668), (413, 368), 20, -1),
                 ("touch", page.touch_drag, (413, 368), (413, 668), 20, 1),
                 ("mouse", page.mouse_drag, (413, 668), (413, 644), 4, -1),
                 ("touch", page.touch_drag, (413, 644), (413, 668), 4, 1))
        opened_at = state_number(page, "map")
        for device, drag, start, end, steps, sign in drags:
            before = state_number(page, "map")
            drag(start, end, steps)
            time.sleep(1.5)  # two state reports, and time for a tap to open a popup
            after = state_number(page, "map")
            state = page.text_of("state")
            print("%s drag %s -> %s: map scroll %.4f -> %s; %s" % (device, start, end, before,
                                                                   after, state))
            check(after is not None, "%s drag: the map closed: %s" % (device, state))
            check((after - before) * sign > 0.001, "%s drag %s -> %s moved the map %.4f -> %.4f" % (
                device, start, end, before, after))
            check("target=0" in state, "%s drag opened a level: %s" % (device, state))
        # Both follow the pointer alike: the same way back lands where it began.
        check(abs(state_number(page, "map") - opened_at) < 0.0002,
              "the drags there and back moved the map %.4f -> %.4f" % (
                  opened_at, state_number(page, "map")))


def map_still(page, seen):
    """The map shows with no target popup over it, its scroll unchanged over
    two reports."""
    state = page.text_of("state") or ""
    seen.append(state)
    if "target=0" not in state or state_number(page, "map") is None:
        return False
    scroll = state_number(page, "map")
    time.sleep(1.1)
    return state_number(page, "map") == scroll and "target=0" in page.text_of("state")


LETTERBOX = bytes((18, 14, 36))


def viewport(site, profile):
    """The page resized to shapes and pixel ratios: the canvas's buffer is the
    page's size times the ratio, and the game's 9:16 picture sits centred in
    it with letterbox bars on the long side."""
    # Landscape at 560 CSS px high: a tablet or desktop window, not a phone held sideways.
    sizes = [(540, 960, 1), (800, 560, 1.5), (300, 600, 1.5)]
    with Browser(profile, *sizes[0]) as browser:
        page = browser.page(site + "/index.html?level=1&seed=5&consent=refuse")
        page.wait_for_text("first-frame", "", TIMEOUT)
        for width, height, ratio in sizes:
            page.resize(width, height, ratio)
            time.sleep(1)
            wide, high = round(width * ratio), round(height * ratio)
            buffer = page.evaluate("[Module.canvas.width, Module.canvas.height]")
            check(buffer == [wide, high], "canvas buffer %r on a %dx%d page at ratio %g" % (
                buffer, width, height, ratio))
            shot_width, shot_height, channels, rows = png_rows(page.screenshot())
            check((shot_width, shot_height) == (wide, high),
                  "screenshot %dx%d" % (shot_width, shot_height))
            pixel = lambda x, y: bytes(rows[y][x * channels:x * channels + 3])
            if wide * 16 > high * 9:  # bars left and right
                shown = round(high * 9 / 16)
                bar, inside = [(x, y) for x in ((wide - shown) // 4,) for y in range(0, high, 7)], \
                    [((wide - shown) // 2 + 4, high // 2), ((wide + shown) // 2 - 5, high // 2)]
            else:  # bars above and below
                shown = round(wide * 16 / 9)
                bar = [(x, (high - shown) // 4) for x in range(0, wide, 7)] if high > shown else []
                inside = [(wide // 2, (high - shown) // 2 + 4), (wide // 2, (high + shown) // 2 - 5)]
            check(all(pixel(x, y) == LETTERBOX for x, y in bar),
                  "%dx%d at %g: the bars are not plain" % (width, height, ratio))
            check(all(pixel(x, y) != LETTERBOX for x, y in inside),
                  "%dx%d at %g: the picture does not reach its 9:16 edges" % (width, height, ratio))
            print("%dx%d at ratio %g: buffer %dx%d, the 9:16 picture %d px between its bars" % (
                width, height, ratio, wide, high, shown))


CASES = {"tutorial_then_reload": tutorial_then_reload, "level_won": level_won,
         "killed_after_save": killed_after_save, "storage_unavailable": storage_unavailable,
         "pointer_input": pointer_input, "viewport": viewport, "map_drag": map_drag}

if __name__ == "__main__":
    site_dir, case = sys.argv[1], sys.argv[2]
    with serve(site_dir) as site, tempfile.TemporaryDirectory() as profile:
        CASES[case](site, profile)
    print("%s: passed" % case)
