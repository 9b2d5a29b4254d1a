// The page's life around the game: one game per browser profile, and what a
// hidden or closed tab does.
//
// One game per profile: the tab that holds the Web Lock "tessaloo-game" plays;
// the saves are read only once it is held. Another tab shows "Tessaloo is open
// in another tab" with a button to play there; pressing it asks the playing tab
// to stop, which it does before letting the lock go, once every save it sent is
// on disk, and then shows the same notice. So two tabs never play on one copy
// of the saves. A browser without Web Locks plays in every tab, as before.
//
// A hidden tab gets no animation frames, so everything happens in the handler
// itself: the game hears it left and stands still, its sound is suspended.
// Leaving the page flushes what is still unsaved.
(function () {
  var LOCK = "tessaloo-game";
  var CHANNEL = "tessaloo-tab";
  var TAKE_OVER = "tessaloo-take-over";  // sessionStorage: this tab's button was pressed before a reload
  var life = (Module.tessLife = { owner: false, started: false, stopped: false, release: null });
  var owned;
  Module.tessTabOwned = new Promise(function (resolve) {
    owned = resolve;
  });

  var call = function (name, argument) {
    if (Module.calledRun && Module[name]) Module[name](argument);
  };

  var notice = null;
  var showNotice = function (onPlayHere) {
    if (notice) return;
    notice = document.createElement("div");
    notice.id = "another-tab";
    notice.setAttribute("role", "dialog");
    notice.style.cssText =
      "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;" +
      "justify-content:center;gap:24px;background:#120e24;color:#fff;" +
      "font:600 22px/1.3 system-ui,sans-serif;text-align:center;padding:24px;z-index:10";
    var text = document.createElement("p");
    text.textContent = "Tessaloo is open in another tab";
    text.style.margin = "0";
    var button = document.createElement("button");
    button.id = "play-here";
    button.textContent = "Play here";
    button.style.cssText =
      "font:inherit;padding:12px 32px;border:0;border-radius:28px;background:#f7b733;color:#120e24";
    button.addEventListener("click", onPlayHere);
    notice.appendChild(text);
    notice.appendChild(button);
    (document.body || document.documentElement).appendChild(notice);
  };
  var hideNotice = function () {
    if (notice) notice.remove();
    notice = null;
  };

  var hold = function () {
    return new Promise(function (release) {
      life.owner = true;
      life.release = release;
      hideNotice();
      owned();
    });
  };

  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(CHANNEL) : null;

  // Waits for this tab's lock, having asked whoever holds it to stop.
  var takeOver = function () {
    if (channel) channel.postMessage("stop");
    navigator.locks.request(LOCK, hold);
  };
  var playHere = function () {
    if (!life.started) {
      takeOver();
      return;
    }
    // This tab's game was stopped: a fresh page reads the saves the other tab left.
    try {
      sessionStorage.setItem(TAKE_OVER, "1");
    } catch (e) {}
    location.reload();
  };

  var allSaved = function () {
    return new Promise(function (done) {
      var poll = function () {
        var prefs = Module.tessPrefs;
        if (!prefs || prefs.pending === 0) done();
        else setTimeout(poll, 20);
      };
      poll();
    });
  };

  var stopForAnotherTab = function () {
    if (!life.owner || life.stopped) return;
    life.stopped = true;
    call("_tess_page_stop");
    allSaved().then(function () {
      life.owner = false;
      var release = life.release;
      life.release = null;
      if (release) release();
      showNotice(playHere);
    });
  };

  if (!navigator.locks) {
    console.warn("tabs: no Web Locks in this browser; every tab plays on its own");
    owned();
  } else {
    if (channel) {
      channel.onmessage = function (event) {
        if (event.data === "stop") stopForAnotherTab();
      };
    }
    var pressedBefore = false;
    try {
      pressedBefore = sessionStorage.getItem(TAKE_OVER) === "1";
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {}
    if (pressedBefore) {
      takeOver();
    } else {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (lock) return hold();
        showNotice(playHere);
        return undefined;
      });
    }
  }

  document.addEventListener("visibilitychange", function () {
    call("_tess_page_visibility", document.visibilityState === "hidden" ? 1 : 0);
  });
  window.addEventListener("pagehide", function () {
    call("_tess_page_leaving");
  });

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    // The game starts only in the tab that plays.
    addRunDependency("tessaloo-tab");
    Module.tessTabOwned.then(function () {
      life.started = true;
      removeRunDependency("tessaloo-tab");
    });
  });
})();
