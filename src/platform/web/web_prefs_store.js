// The player's saved state is read from IndexedDB before main runs, so the
// game reads it synchronously like the desktop's database. Writes go out in
// transactions of strict durability: one counts as saved only once complete.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var prefs = (Module.tessPrefs = { values: {}, db: null, pending: 0, saved: 0, failure: "", openFailure: "" });
  addRunDependency("tessaloo-prefs");
  var ready = function () {
    removeRunDependency("tessaloo-prefs");
  };
  // Read only once this tab is the one that plays, so no other tab writes under it.
  (Module.tessTabOwned || Promise.resolve()).then(function () {
    var request;
    try {
      request = indexedDB.open("tessaloo", 1);
    } catch (e) {
      prefs.openFailure = "no IndexedDB (" + e + ")";
      ready();
      return;
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore("prefs");
    };
    request.onerror = function () {
      prefs.openFailure = "IndexedDB refused (" + request.error + ")";
      ready();
    };
    request.onsuccess = function () {
      var db = request.result;
      var cursor;
      try {
        cursor = db.transaction("prefs", "readonly").objectStore("prefs").openCursor();
      } catch (e) {
        prefs.openFailure = "IndexedDB unreadable (" + e + ")";
        ready();
        return;
      }
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) {
          prefs.db = db;
          ready();
          return;
        }
        prefs.values[at.key] = String(at.value);
        at.continue();
      };
      cursor.onerror = function () {
        prefs.openFailure = "IndexedDB unreadable (" + cursor.error + ")";
        ready();
      };
    };
  });
});
