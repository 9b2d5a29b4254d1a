"""The browser build's life around the game, in headless Chromium: a hidden
tab stands still and falls silent at once, sound starts on the first touch,
Escape is the back button, and one profile plays in one tab at a time.
Usage: web_lifecycle_test.py BUILD_DIR CASE"""
import json
import sys
import tempfile
import time

from browser import Browser, serve
from web_game_test import WRITE_PREFS, check, wait_for

TIMEOUT = 150
AUDIO_STATE = "Module.tessAudio ? Module.tessAudio.context.state : 'none'"


def state(page):
    """The #state line as a dict, written afresh."""
    page.evaluate("Module._tess_report_state && Module._tess_report_state()")
    parts = (page.text_of("state") or "").split()
    return dict(part.partition("=")[::2] for part in parts)


def in_level(page):
    now = state(page)
    return now.get("outcome") == "playing" and float(now.get("played", 0)) > 2 and \
        now.get("target") == "0" and now.get("pause") == "0"


def window_state(browser, page, wanted):
    """Minimises or restores the tab's window: the page's visibility follows, as a player's does."""
    target = browser.call("Target.getTargetInfo", session=page.session)["targetInfo"]["targetId"]
    window = browser.call("Browser.getWindowForTarget", {"targetId": target})["windowId"]
    browser.call("Browser.setWindowBounds", {"windowId": window, "bounds": {"windowState": wanted}})


def activate(browser, page):
    """Brings the tab to the front, as a player's click on it does."""
    target = browser.call("Target.getTargetInfo", session=page.session)["targetInfo"]["targetId"]
    browser.call("Target.activateTarget", {"targetId": target})


def press_key(page, key, code):
    for kind in ("keyDown", "keyUp"):
        page.browser.call("Input.dispatchKeyEvent",
                          {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode":
                           {"Escape": 27}[key]}, session=page.session)


def open_level(browser, site):
    page = browser.page(site + "/index.html?level=12&seed=5&consent=refuse")
    wait_for(lambda: in_level(page), TIMEOUT, lambda: "level 12 never began: %r" % state(page))
    return page


def hidden_tab(site, profile):
    """Minimised in a level: the AudioContext is suspended within half a second
    and the level's clock does not move while away; back, the pause popup is
    open, the clock still where it was, and the sound runs again."""
    with Browser(profile) as browser:
        page = open_level(browser, site)
        page.touch_tap(20, 20)  # the player's first touch of the page: sound may start
        wait_for(lambda: page.evaluate(AUDIO_STATE) == "running", 5,
                 lambda: "sound never started: %s" % page.evaluate(AUDIO_STATE))
        before = float(state(page)["clock"])
        window_state(browser, page, "minimized")
        left_at = time.monotonic()
        while page.evaluate(AUDIO_STATE) != "suspended":
            check(time.monotonic() - left_at < 0.5,
                  "still %s half a second after hiding" % page.evaluate(AUDIO_STATE))
            time.sleep(0.02)
        print("suspended %.0f ms after hiding" % ((time.monotonic() - left_at) * 1000))
        time.sleep(5)
        away = state(page)
        window_state(browser, page, "normal")
        wait_for(lambda: page.evaluate("document.visibilityState") == "visible", 5,
                 lambda: "the tab never came back")
        time.sleep(2)
        back = state(page)
        print("clock %.2f before, %s away, %s two seconds back; pause=%s" % (
            before, away["clock"], back["clock"], back["pause"]))
        check(before - float(back["clock"]) < 0.25,
              "the level's clock ran while away: %.2f then %s" % (before, back["clock"]))
        check(back["pause"] == "1", "no pause popup on return: %r" % back)
        check(page.evaluate(AUDIO_STATE) == "running", "sound did not come back")


def first_touch(site, profile):
    """The first finger on the page starts sound; before it, none plays."""
    with Browser(profile) as browser:
        page = open_level(browser, site)
        check(page.evaluate(AUDIO_STATE) == "suspended",
              "sound before any touch: %s" % page.evaluate(AUDIO_STATE))
        page.touch_tap(20, 20)
        wait_for(lambda: page.evaluate(AUDIO_STATE) == "running", 2,
                 lambda: "one touch left sound %s" % page.evaluate(AUDIO_STATE))
        print("sound runs after one touch")


def escape_key(site, profile):
    """Escape in a level opens the pause; again, it closes it as its close button would."""
    with Browser(profile) as browser:
        page = open_level(browser, site)
        press_key(page, "Escape", "Escape")
        wait_for(lambda: state(page).get("pause") == "1", 5, lambda: "no pause: %r" % state(page))
        time.sleep(1)
        press_key(page, "Escape", "Escape")
        wait_for(lambda: state(page).get("pause") == "0", 5,
                 lambda: "the pause stayed: %r" % state(page))
        print("Escape paused and resumed the level")


def frames(page):
    return page.evaluate("Module.tessFrames || 0")


def notice(page):
    return page.evaluate("(document.getElementById('another-tab') || {}).textContent || ''")


def two_tabs(site, profile):
    """A second tab of the profile does not start the game but says so, with a
    button to play there; pressed, the first tab stops (its saves on disk) and
    says the same, and the second plays on what the first saved. Pressed in the
    first again, the game moves back."""
    with Browser(profile) as browser:
        first = browser.page(site + "/index.html?autoplay&seed=5&steps=8")
        first.wait_for_text("outcome", "Level 0: won", TIMEOUT)
        second = browser.page(site + "/index.html")
        wait_for(lambda: "open in another tab" in notice(second), 30,
                 lambda: "no notice in the second tab: %r" % notice(second))
        check(frames(second) == 0, "the second tab runs the game too")
        check(frames(first) > 0 and notice(first) == "", "the first tab stopped on its own")

        second.evaluate("document.getElementById('play-here').click()")
        wait_for(lambda: frames(second) > 0, 30,
                 lambda: "the second tab never started; first notice %r" % notice(first))
        check("open in another tab" in notice(first), "the first tab shows no notice")
        check(first.evaluate("Module.tessPrefs.pending") == 0, "the first tab left saves unsent")
        stopped_at = frames(first)
        time.sleep(1)
        check(frames(first) == stopped_at, "the first tab's game runs on")
        wait_for(lambda: state(second).get("home") == "1", 30,
                 lambda: "the second tab did not read the finished tutorial: %r" % state(second))
        print("the second tab plays from the home screen; the first stopped at frame %d" %
              stopped_at)

        activate(browser, first)
        first.evaluate("document.getElementById('play-here').click()")
        wait_for(lambda: "open in another tab" in notice(second), 30,
                 lambda: "the second tab did not give the game back")
        wait_for(lambda: frames(first) > 0 and notice(first) == "", 30,
                 lambda: "the first tab did not take the game back: %r" % notice(first))
        print("and back to the first")


# Run in the page before its own scripts: what the game asks of the vibration motor.
RECORD_VIBRATION = """Object.defineProperty(Navigator.prototype, "vibrate", {configurable: true,
  value: function (pattern) { (window.vibrated = window.vibrated || []).push(pattern); return true; }});"""
NO_VIBRATION = "delete Navigator.prototype.vibrate;"
VIBRATION_OFF = WRITE_PREFS % json.dumps({"tessaloo.vibrate_enable": "0"})


def haptics(site, profile):
    """Two equal tiles that cannot join: a short vibration where the browser
    has it; none with the vibration setting off; a browser without it plays on."""
    for script, setting_off, wanted in ((RECORD_VIBRATION, False, [15]),
                                        (RECORD_VIBRATION, True, None),
                                        (NO_VIBRATION, False, None)):
        with tempfile.TemporaryDirectory() as fresh, Browser(fresh) as browser:
            page = browser.page(site + "/no-game-here")
            browser.call("Page.enable", session=page.session)
            browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": script},
                         session=page.session)
            if setting_off:
                time.sleep(0.5)
                check(page.evaluate(VIBRATION_OFF, await_promise=True), "setting not written")
            page.navigate(site + "/index.html?level=1&seed=5&consent=refuse")
            wait_for(lambda: in_level(page), TIMEOUT, lambda: "no level: %r" % state(page))
            page.evaluate("Module._tess_report_blocked_pair()")
            pair = page.text_of("pair")
            check(pair and pair != "none", "no blocked pair on level 1: %r" % pair)
            tiles = state(page)["tiles"]
            x1, y1, x2, y2 = (float(n) for n in pair.split())
            page.mouse_tap(x1, y1)
            page.mouse_tap(x2, y2)
            time.sleep(0.5)
            vibrated = page.evaluate("window.vibrated || null")
            print("setting %s, %s: vibrated %r" % ("off" if setting_off else "on",
                                                   "recorded" if script == RECORD_VIBRATION
                                                   else "no vibration", vibrated))
            check(vibrated == wanted, "wanted %r, got %r" % (wanted, vibrated))
            check(state(page)["tiles"] == tiles and in_level(page),
                  "the blocked pair changed the game: %r" % state(page))


CASES = {"hidden_tab": hidden_tab, "haptics": haptics, "first_touch": first_touch, "escape_key": escape_key,
         "two_tabs": two_tabs}

if __name__ == "__main__":
    build_dir, case = sys.argv[1], sys.argv[2]
    with serve(build_dir) as site, tempfile.TemporaryDirectory() as profile:
        CASES[case](site, profile)
    print("%s: passed" % case)
