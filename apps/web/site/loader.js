// The page's own loader: it fetches the module and its data with a progress
// bar driven by the bytes received, says so when a download fails or stalls
// (with a Retry that keeps what already arrived), keeps what it fetched for
// play without a network, and, once the first frame is up, streams the sounds
// the game asks for and registers the service worker.
(function () {
  "use strict";
  const site = JSON.parse(document.getElementById("site").textContent);
  const CACHE = "tessaloo-" + site.build;
  // A download that receives nothing for this long counts as failed.
  const STALL_MS = 15000;
  const verbose = /[?&]verbose(=|&|$)/.test(location.search);
  const loader = document.getElementById("loader");
  const fill = document.getElementById("loader-fill");
  const message = document.getElementById("loader-message");
  const retry = document.getElementById("loader-retry");

  function say(text) {
    message.textContent = text;
    loader.classList.add("stopped");
  }

  function info(line) {
    if (verbose) console.log(line);
  }

  // Under its worker the page's files come from the cache, or go into it.
  function keep(path, bytes) {
    if (!window.caches || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
    caches.open(CACHE)
        .then((cache) => cache.put(new URL(path, location.href).href, new Response(bytes)))
        .catch((e) => info("site: cannot keep " + path + ": " + e));
  }

  // The bytes of `path` of this build; onBytes(n) as each part arrives.
  function fetchKept(path, onBytes) {
    const controller = new AbortController();
    let timer = 0;
    const waitForBytes = () => {
      clearTimeout(timer);
      timer = setTimeout(() => controller.abort(), STALL_MS);
    };
    waitForBytes();
    return fetch(path + "?v=" + site.build, {signal: controller.signal})
        .then((response) => {
          if (!response.ok) throw new Error("HTTP " + response.status);
          const reader = response.body.getReader();
          const parts = [];
          let size = 0;
          const next = () => reader.read().then((part) => {
            if (part.done) return;
            waitForBytes();
            parts.push(part.value);
            size += part.value.length;
            onBytes(part.value.length);
            return next();
          });
          return next().then(() => {
            clearTimeout(timer);
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const part of parts) {
              bytes.set(part, at);
              at += part.length;
            }
            keep(path, bytes);
            return bytes;
          });
        })
        .catch((e) => {
          clearTimeout(timer);
          throw new Error(controller.signal.aborted ? "nothing arrived for " + STALL_MS / 1000 +
                                                          " s"
                                                    : String(e.message || e));
        });
  }

  // Start-up files that arrived whole are kept across a Retry.
  const arrived = {};
  let compiled = null;
  const total = Object.values(site.startup).reduce((sum, size) => sum + size, 0);
  let partial = {};

  function showProgress() {
    let received = 0;
    for (const name in site.startup) {
      received += arrived[name] ? site.startup[name] : (partial[name] || 0);
    }
    const share = Math.min(received, total) / total;
    fill.style.width = (100 * share).toFixed(1) + "%";
    loader.setAttribute("data-progress", share.toFixed(4));
  }

  function download() {
    loader.classList.remove("stopped");
    partial = {};
    const names = Object.keys(site.startup).filter((name) => !arrived[name]);
    // Every download ends before a failure shows, so a Retry never runs two of one file.
    return Promise.allSettled(names.map((name) => fetchKept(name, (n) => {
                                         partial[name] = (partial[name] || 0) + n;
                                         showProgress();
                                       }).then((bytes) => {
                                         arrived[name] = bytes;
                                         // Compiled while the rest still downloads.
                                         if (name === "tessaloo.wasm") {
                                           compiled = WebAssembly.compile(bytes);
                                         }
                                         showProgress();
                                       })))
        .then((results) => {
          const failed = results.find((result) => result.status === "rejected");
          if (!failed) return start();
          say("The game could not be downloaded (" + (failed.reason.message || failed.reason) +
              "). Check the connection and try again.");
        });
  }

  function start() {
    Module.instantiateWasm = (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
                                    .then((instance) => receive(instance, module)))
          .catch((e) => say("Tessaloo cannot start in this browser: " + e));
      return {};
    };
    Module.getPreloadedPackage = (name) => arrived[name].buffer;
    Module.locateFile = (path) => path;
    Module.onAbort = (what) => {
      if (!Module.tessFrames) say("Tessaloo stopped while starting: " + what);
    };
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([arrived["tessaloo.js"]],
                                              {type: "text/javascript"}));
    document.body.appendChild(script);
    const waitForFirstFrame = () => {
      if (!Module.tessFrames) return requestAnimationFrame(waitForFirstFrame);
      loader.classList.add("done");
      afterFirstFrame();
    };
    requestAnimationFrame(waitForFirstFrame);
  }

  // Sounds come one at a time, behind the first frame: music jumps the queue,
  // as the track that is to play is the one the player hears missing.
  const queue = [];
  let fetching = false;
  let frameUp = false;
  const sounds = new Map();  // clip -> Promise of its bytes, or of null

  function pump() {
    if (!frameUp || fetching || !queue.length) return;
    fetching = true;
    const job = queue.shift();
    fetchKept(job.path, () => {})
        .then(job.done, (e) => {
          console.warn("sound: cannot download " + job.clip + " (" + (e.message || e) +
                       "); it stays silent");
          job.done(null);
        })
        .then(() => {
          fetching = false;
          pump();
        });
  }

  // The bytes of a clip, or null when the site has none or it fails.
  function fetchSound(clip) {
    if (sounds.has(clip)) return sounds.get(clip);
    const path = site.sounds[clip];
    const bytes = path ? new Promise((done) => {
      const job = {clip: clip, path: path, done: done};
      if (clip.startsWith("music/")) queue.unshift(job);
      else queue.push(job);
      pump();
    })
                       : Promise.resolve(null);
    if (!path) console.warn("sound: the site has no " + clip);
    // A track that failed is fetched again when its turn comes again.
    if (path) {
      bytes.then((got) => {
        if (!got) sounds.delete(clip);
      });
    }
    sounds.set(clip, bytes);
    return bytes;
  }
  Module.tessSite = {build: site.build, fetchSound: fetchSound};

  function afterFirstFrame() {
    frameUp = true;
    pump();
    // Effects are fetched ahead; music only when its turn comes.
    const effects = Object.keys(site.sounds).filter((clip) => !clip.startsWith("music/"));
    // The worker keeps what the page has not kept yet: it starts once the
    // effects have come, so nothing is fetched twice.
    Promise.all(effects.map(fetchSound)).then(registerWorker);
  }

  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js")
        .then(() => navigator.serviceWorker.ready)
        .then(() => {
          info("site: build " + site.build + " kept for play without a network");
          document.documentElement.setAttribute("data-offline", "ready");
        })
        .catch((e) => console.warn("site: no play without a network: " + e));
  }

  // A held phone in landscape shows the hint; the game stands still behind it.
  const phoneLandscape = matchMedia("(orientation: landscape) and (max-height: 500px)");
  const hold = () => {
    Module.tessHeld = phoneLandscape.matches;
  };
  hold();
  phoneLandscape.addEventListener("change", hold);
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  retry.addEventListener("click", download);

  if (typeof WebAssembly !== "object") {
    say("This browser cannot run Tessaloo: it has no WebAssembly. A current browser can.");
    retry.remove();
    return;
  }
  // A new build fetched on an earlier visit takes over before anything of
  // this one loads.
  const handOver = !("serviceWorker" in navigator) ? Promise.resolve(false) :
      navigator.serviceWorker.getRegistration().then((registration) => {
        if (!registration || !registration.waiting || !navigator.serviceWorker.controller) {
          return false;
        }
        return new Promise((done) => {
          navigator.serviceWorker.addEventListener("controllerchange", () => done(true));
          registration.waiting.postMessage("take-over");
          setTimeout(() => done(false), 5000);
        });
      }).catch(() => false);
  handOver.then((tookOver) => {
    if (tookOver) location.reload();
    else download();
  });
})();
