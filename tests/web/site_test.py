"""The site as a phone meets it: build/web/site served on 127.0.0.1 and loaded
in headless Chromium on slow, failing and absent networks, installed, updated
and turned sideways. Usage: site_test.py SITE_DIR CASE"""
import json
import os
import shutil
import sys
import tempfile
import time

from browser import Browser, site_server
from web_game_test import (STORED, TIMEOUT, TUTORIAL_SAVED, check, png_pixels, state_number,
                           wait_for)

FAST = "steps=8"
# The page's own view of its start: the build it is, whether its loader still
# shows, what the loader says, and the worker's readiness.
PAGE_STATE = """JSON.stringify({
  build: Module.tessSite ? Module.tessSite.build : null,
  progress: Number(document.getElementById("loader").getAttribute("data-progress")),
  loader: getComputedStyle(document.getElementById("loader")).display,
  message: getComputedStyle(document.getElementById("loader-message")).display === "none" ?
      "" : document.getElementById("loader-message").textContent,
  retry: !!document.getElementById("loader-retry") &&
      getComputedStyle(document.getElementById("loader-retry")).display !== "none",
  offline: document.documentElement.getAttribute("data-offline"),
  frames: Module.tessFrames || 0})"""
WAITING_WORKER = """navigator.serviceWorker.getRegistration().then(
    (r) => !!(r && r.waiting))"""
CACHES = "caches.keys()"


def page_state(page):
    """The page's view of its start; all blank while a navigation has no page yet."""
    state = page.evaluate(PAGE_STATE)
    return json.loads(state) if state else {"build": None, "progress": 0, "loader": None,
                                            "message": "", "retry": False, "offline": None,
                                            "frames": 0}


def site_build(site):
    with open(os.path.join(site, "index.html")) as page:
        text = page.read()
    marker = '<script id="site" type="application/json">'
    start = text.index(marker) + len(marker)
    return json.loads(text[start:text.index("</script>", start)])["build"]


def first_visit(browser, url):
    """Opens `url` and waits until the worker keeps the site."""
    page = browser.page(url)
    wait_for(lambda: page_state(page)["offline"] == "ready", TIMEOUT,
             lambda: "the worker never kept the site: %r" % page_state(page))
    return page


def loader_progress(site, profile):
    """On a slow phone network the page shows its loader at once (half a second
    in, the screenshot is not one flat colour) and its progress rises with the
    bytes until the first frame replaces it."""
    with site_server(site) as server, Browser(profile) as browser:
        page = browser.page("about:blank")
        page.throttle(1.6, 150)
        page.navigate(server.url + "/index.html?level=1&seed=5&consent=refuse")
        time.sleep(0.5)
        width, height, colours = png_pixels(page.screenshot())
        print("at 0.5 s: %d colours" % len(colours))
        check(len(colours) > 8, "the page is nearly blank at 0.5 s: %d colours" % len(colours))
        seen = []
        deadline = time.monotonic() + TIMEOUT
        while not page_state(page)["frames"]:
            check(time.monotonic() < deadline, "no first frame; progress %r" % seen[-5:])
            seen.append(page_state(page)["progress"])
            time.sleep(0.25)
        rising = sorted(set(seen))
        print("progress seen:", " ".join("%.2f" % p for p in rising))
        check(seen == sorted(seen), "the progress went back: %r" % seen)
        check(len([p for p in rising if 0 < p < 1]) >= 4,
              "the progress did not rise in steps: %r" % rising)
        wait_for(lambda: page_state(page)["loader"] == "none", 5,
                 lambda: "the loader stayed over the game: %r" % page_state(page))


def download_stalled(site, profile):
    """tessaloo.data stops arriving halfway: after 15 s without a byte the
    loader says so, and Retry, with the server answering again, starts the game."""
    with site_server(site) as server, Browser(profile) as browser:
        server.stall_once.add("/tessaloo.data")
        page = browser.page(server.url + "/index.html?level=1&seed=5&consent=refuse")
        wait_for(lambda: 0 < page_state(page)["progress"], 30, lambda: "nothing arrived")
        started = time.monotonic()
        wait_for(lambda: page_state(page)["retry"], 40,
                 lambda: "no Retry after the stall: %r" % page_state(page))
        waited = time.monotonic() - started
        state = page_state(page)
        print("stalled after %.0f s: %s (progress %.2f)" % (waited, state["message"],
                                                          state["progress"]))
        check("nothing arrived for 15 s" in state["message"], "message: %r" % state)
        page.evaluate("document.getElementById('loader-retry').click()")
        wait_for(lambda: page_state(page)["frames"] > 0, TIMEOUT,
                 lambda: "Retry did not start the game: %r" % page_state(page))


NO_WEBASSEMBLY = "delete window.WebAssembly;"


def download_failed(site, profile):
    """tessaloo.data failed through DevTools: the loader says so and offers
    Retry; Retry, with the request let through, fetches only what did not
    arrive and the game starts. A browser without WebAssembly says so."""
    with site_server(site) as server, Browser(profile) as browser:
        page = browser.page("about:blank")
        browser.watched.add("Fetch.requestPaused")
        browser.call("Fetch.enable", {"patterns": [{"urlPattern": "*tessaloo.data*"}]},
                     session=page.session)
        page.navigate(server.url + "/index.html?level=1&seed=5&consent=refuse")
        wait_for(lambda: page.evaluate("1") and browser.events, 30,
                 lambda: "tessaloo.data was never asked for")
        browser.call("Fetch.failRequest", {"requestId": browser.events[0]["params"]["requestId"],
                                           "errorReason": "Failed"}, session=page.session)
        wait_for(lambda: page_state(page)["retry"], 30,
                 lambda: "no Retry after the failure: %r" % page_state(page))
        state = page_state(page)
        print("failed:", state["message"])
        check("could not be downloaded" in state["message"], "message: %r" % state)
        browser.call("Fetch.disable", session=page.session)
        asked = list(server.requests)
        box = page.evaluate("JSON.stringify(document.getElementById('loader-retry')"
                            ".getBoundingClientRect())")
        box = json.loads(box)
        page.mouse_tap(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)
        wait_for(lambda: page_state(page)["frames"] > 0, TIMEOUT,
                 lambda: "Retry did not start the game: %r" % page_state(page))
        again = server.requests[len(asked):]
        startup = [path for path in again if path.startswith("/tessaloo.")]
        print("fetched on Retry:", startup)
        check(startup == ["/tessaloo.data"], "Retry fetched %r" % startup)

    with site_server(site) as server, tempfile.TemporaryDirectory() as fresh, \
            Browser(fresh) as browser:
        page = browser.page("about:blank")
        browser.call("Page.enable", session=page.session)
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": NO_WEBASSEMBLY},
                     session=page.session)
        page.navigate(server.url + "/index.html")
        wait_for(lambda: page_state(page)["message"], 30,
                 lambda: "no message without WebAssembly: %r" % page_state(page))
        state = page_state(page)
        print("without WebAssembly:", state["message"])
        check("WebAssembly" in state["message"] and not state["retry"], "%r" % state)


def music_failed(site, profile):
    """Every music download fails: the level is won all the same, each failed
    track says so in one console line, and without ?verbose nothing else but
    the outcome reaches the console; with it, the game's log does."""
    with site_server(site) as server, Browser(profile) as browser:
        page = browser.page("about:blank")
        browser.watched.add("Fetch.requestPaused")
        browser.call("Fetch.enable", {"patterns": [{"urlPattern": "*/sounds/music/*"}]},
                     session=page.session)
        page.navigate(server.url + "/index.html?level=1&seed=5&autoplay&autoplayThink=0.2&" + FAST)
        deadline = time.monotonic() + TIMEOUT
        failed = 0
        while "Level 1: won" not in (page.text_of("outcome") or ""):
            check(time.monotonic() < deadline, "level 1 not won; state %r; console %r" % (
                page.text_of("state"), browser.console[-5:]))
            for event in browser.events[failed:]:
                browser.call("Fetch.failRequest", {"requestId": event["params"]["requestId"],
                                                   "errorReason": "Failed"},
                             session=page.session)
                failed += 1
            time.sleep(0.25)
        print(page.text_of("outcome").strip())
        tracks = [line for line in browser.console if line.startswith("sound: cannot download")]
        others = [line for line in browser.console if line not in tracks]
        print("console:", browser.console)
        check(failed >= 1 and len(tracks) == failed,
              "%d music downloads failed, %d lines said so" % (failed, len(tracks)))
        check(all(line.startswith("Level 1: won") for line in others),
              "the console is not quiet: %r" % others)
        # ?verbose shows what the quiet console leaves out.
        browser.call("Fetch.disable", session=page.session)
        heard = len(browser.console)
        page.navigate(server.url + "/index.html?level=1&seed=5&verbose&quitAfter=1&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        verbose = browser.console[heard:]
        print("with ?verbose: %d lines" % len(verbose))
        check(any(line.startswith("first frame drawn") for line in verbose),
              "?verbose left the log out: %r" % verbose[:10])


def offline_reload(site, profile):
    """After a first visit the network goes away (the server stops): reloads
    play the tutorial to its end, reach the home screen, and win level 1, each
    saved in the page's storage."""
    with site_server(site) as server, Browser(profile) as browser:
        page = first_visit(browser, server.url + "/index.html?quitAfter=2&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        url = server.url
        server.stop()
        page.navigate(url + "/index.html?autoplay&seed=5&" + FAST)
        print("offline:", page.wait_for_text("outcome", "Level 0: won", TIMEOUT).strip())
        wait_for(lambda: page.evaluate(TUTORIAL_SAVED), 30, lambda: "the tutorial's end unsaved")
        page.navigate(url + "/index.html?quitAfter=3&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        state = page.text_of("state")
        print("offline reload:", state)
        check("home=1" in state and "level=0" not in state, "not at home offline: %s" % state)
        page.navigate(url + "/index.html?level=1&seed=5&autoplay&autoplayThink=0.2&" + FAST)
        print("offline:", page.wait_for_text("outcome", "Level 1: won", TIMEOUT).strip())
        wait_for(lambda: page.evaluate(STORED % json.dumps("tessaloo.hascomplete_1"),
                                       await_promise=True) == "1", 30,
                 lambda: "level 1's win was not saved offline: %r" % page.text_of("saved"))


def next_build(site, first, second):
    """A copy of `site` in `second` that is another build: its hash changed in
    the page and the worker (their precompressed copies are dropped)."""
    shutil.copytree(site, first)
    shutil.copytree(site, second)
    old = site_build(site)
    new = "%016x" % (int(old, 16) ^ 0xFFFF)
    for name in ("index.html", "sw.js"):
        path = os.path.join(second, name)
        with open(path) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(text.replace(old, new))
        for packed in (path + ".gz", path + ".br"):
            if os.path.exists(packed):
                os.remove(packed)
    return old, new


def new_build(site, profile):
    """A site kept by the worker, then a new build on the server: the next
    launch still runs the kept build, whole, while the new one is fetched;
    the launch after runs the new build, and only its cache is left."""
    with tempfile.TemporaryDirectory() as folders:
        old, new = next_build(site, os.path.join(folders, "a"), os.path.join(folders, "b"))
        with site_server(os.path.join(folders, "a")) as server:
            url = server.url + "/index.html?quitAfter=2&" + FAST
            with Browser(profile) as browser:
                first_visit(browser, url).wait_for_text("done", "1", TIMEOUT)
            server.folder = os.path.join(folders, "b")
            with Browser(profile) as browser:
                page = browser.page(url)
                page.wait_for_text("done", "1", TIMEOUT)
                state = page_state(page)
                print("launch after the new build came out:", state["build"])
                check(state["build"] == old, "the kept build did not run: %r" % state)
                wait_for(lambda: page.evaluate(WAITING_WORKER, await_promise=True), TIMEOUT,
                         lambda: "the new build was never fetched")
            with Browser(profile) as browser:
                page = browser.page(url)
                page.wait_for_text("done", "1", TIMEOUT)
                state = page_state(page)
                kept = page.evaluate(CACHES, await_promise=True)
                print("next launch:", state["build"], "caches", kept)
                check(state["build"] == new, "the new build did not take over: %r" % state)
                check(kept == ["tessaloo-" + new], "caches left: %r" % kept)


def installable(site, profile):
    """Chromium finds nothing that keeps the site from being installed, and
    the site folder holds only what the page and its worker fetch: every
    request found its file, and every file but the precompressed copies and
    the music not played was asked for."""
    with site_server(site) as server, Browser(profile) as browser:
        page = first_visit(browser, server.url + "/index.html?quitAfter=2&" + FAST)
        page.wait_for_text("done", "1", TIMEOUT)
        errors = browser.call("Page.getInstallabilityErrors", session=page.session)
        print("installability errors:", errors)
        check(errors.get("installabilityErrors") == [], "not installable: %r" % errors)
        requested = set(path.lstrip("/") or "index.html" for path in server.requests)
    files = set()
    for folder, _, names in os.walk(site):
        for name in names:
            files.add(os.path.relpath(os.path.join(folder, name), site))
    missing = sorted(path for path in requested if path not in files)
    check(not missing, "requests with no file: %r" % missing)
    unasked = sorted(path for path in files - requested
                     if not path.endswith((".gz", ".br")) and not path.startswith("sounds/music/"))
    check(not unasked, "files the page never asks for: %r" % unasked)
    twins = sorted(path for path in files if path.endswith((".gz", ".br"))
                   and path[:-3] not in files)
    check(not twins, "precompressed copies of nothing: %r" % twins)
    print("%d files, %d asked for" % (len(files), len(requested)))


def landscape_hint(site, profile):
    """A phone held sideways (844x390) shows the turn-your-phone hint and the
    game stands still behind it; upright it plays again, and a desktop window
    in landscape (1280x800) shows the letterboxed game, no hint."""
    hint = "getComputedStyle(document.getElementById('turn')).display"
    with site_server(site) as server, Browser(profile, 390, 844, 3, mobile=True) as browser:
        page = browser.page(server.url + "/index.html?level=1&seed=5&consent=refuse")
        page.wait_for_text("first-frame", "", TIMEOUT)
        cases = [((844, 390, 3), "flex", False), ((390, 844, 3), "none", True),
                 ((1280, 800, 1), "none", True)]
        for (width, height, ratio), shown, plays in cases:
            page.resize(width, height, ratio)
            time.sleep(1)
            before = state_number(page, "played")
            time.sleep(1.5)
            after = state_number(page, "played")
            print("%dx%d: hint %s, played %.1f -> %.1f" % (width, height, page.evaluate(hint),
                                                           before, after))
            check(page.evaluate(hint) == shown, "%dx%d: hint %s" % (width, height,
                                                                   page.evaluate(hint)))
            check((after > before) == plays, "%dx%d: played %.1f -> %.1f" % (
                width, height, before, after))


CASES = {"loader_progress": loader_progress, "download_failed": download_failed,
         "download_stalled": download_stalled,
         "music_failed": music_failed, "offline_reload": offline_reload, "new_build": new_build,
         "installable": installable, "landscape_hint": landscape_hint}

if __name__ == "__main__":
    site_dir, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as profile:
        CASES[case](site_dir, profile)
    print("%s: passed" % case)
