// The page's saved files: a folder of the game's file system kept in the browser's IndexedDB (the
// store). Several tabs of the game may be open at once, and an old one may wake up on a phone at any
// time, so a tab never writes the store on a timer and never deletes from it: it stores the files it
// wrote itself, after the game saves and when it is hidden, and only over the version it last saw.
// When another tab stored a file after that (a conflict), the store's copy is taken into this tab
// instead, and the game merges it into its profile: this tab's settings, the larger progress. A tab
// that becomes visible takes in what other tabs stored meanwhile: their settings, the larger progress.
// Loaded before the game's own code (--pre-js): FS and IDBFS are the game's.

Module["mokadoStorage"] = function (root, onReady, onStoredFileTaken) {
  // Per path: the time stamp (ms) of the store's entry as this tab last read or wrote it.
  var known = {};
  var busy = false;
  var pending = false;
  var pendingRefresh = false;
  var waiting = [];

  function warn(what, err) {
    console.warn("mokado: " + what + " (" + err + ")");
  }

  // One tab at a time reads and writes the store (a Web Lock; without one, this tab alone).
  function exclusively(work) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks
        .request("mokado-storage", function () {
          return new Promise(function (release) {
            work(release);
          });
        })
        .catch(function (err) {
          warn("the store could not be locked", err);
        });
    } else {
      work(function () {});
    }
  }

  // The files and folders under the root, as { path: { mode, mtime (ms) } }.
  function localEntries() {
    var out = {};
    (function walk(dir) {
      var names;
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return;
      }
      names.forEach(function (name) {
        if (name === "." || name === "..") return;
        var path = dir + "/" + name;
        var stat = FS.stat(path);
        out[path] = { mode: stat.mode, mtime: stat.mtime.getTime() };
        if (FS.isDir(stat.mode)) walk(path);
      });
    })(root);
    return out;
  }

  // Puts the store's copy of a file into this tab's file system, with the store's time stamp.
  function takeIn(path, entry) {
    try {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, entry.contents);
      FS.chmod(path, entry.mode);
      FS.utime(path, entry.timestamp, entry.timestamp);
      known[path] = entry.timestamp.getTime();
      return true;
    } catch (e) {
      warn("a stored file could not be read in: " + path, e);
      return false;
    }
  }

  function withStore(mode, work, finished) {
    IDBFS.getDB(root, function (err, db) {
      if (err) {
        finished(err);
        return;
      }
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], mode);
      } catch (e) {
        finished(e);
        return;
      }
      tx.oncomplete = function () {
        finished(null);
      };
      tx.onerror = function () {
        finished(tx.error);
      };
      tx.onabort = function () {
        finished(tx.error);
      };
      work(tx.objectStore(IDBFS.DB_STORE_NAME));
    });
  }

  // Writes the files this tab changed since it last saw them; a file another tab stored meanwhile
  // is taken in instead (and the game told, so that it keeps this tab's change in it).
  function storeChanged(finished) {
    var local = localEntries();
    var changed = Object.keys(local).filter(function (p) {
      return known[p] !== local[p].mtime;
    });
    if (changed.length === 0) {
      finished(null, []);
      return;
    }
    var taken = [];
    withStore(
      "readwrite",
      function (store) {
        changed.sort().forEach(function (path) {
          var entry = local[path];
          var get = store.get(path);
          get.onsuccess = function () {
            var remote = get.result;
            var isDir = FS.isDir(entry.mode);
            if (!isDir && remote && remote.timestamp.getTime() !== known[path]) {
              if (takeIn(path, remote)) taken.push({ path: path, changedHere: true });
              return;
            }
            // As the file is now: the game may have written it again meanwhile, or moved it.
            var now;
            try {
              now = FS.stat(path);
            } catch (e) {
              return;
            }
            var value = { timestamp: now.mtime, mode: now.mode };
            if (!isDir) value.contents = new Uint8Array(MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node));
            store.put(value, path);
            known[path] = now.mtime.getTime();
          };
        });
      },
      function (err) {
        finished(err, taken);
      },
    );
  }

  // Takes in the files other tabs stored since this tab last saw them (its own unsaved changes are
  // stored first by storeChanged, which runs before this).
  function takeNewer(finished) {
    var taken = [];
    withStore(
      "readonly",
      function (store) {
        var cursor = store.openCursor();
        cursor.onsuccess = function () {
          var c = cursor.result;
          if (!c) return;
          var path = String(c.key);
          var entry = c.value;
          if ((path === root || path.indexOf(root + "/") === 0) && entry.contents !== undefined) {
            if (entry.timestamp.getTime() !== known[path] && takeIn(path, entry))
              taken.push({ path: path, changedHere: false });
          }
          c.continue();
        };
      },
      function (err) {
        finished(err, taken);
      },
    );
  }

  function tell(taken) {
    taken.forEach(function (t) {
      onStoredFileTaken(t.path, t.changedHere);
    });
  }

  // Stores what changed; with `refresh`, takes in what other tabs stored too. `done`, when given, is
  // called once that is over. Calls made meanwhile run once after it, together.
  function sync(refresh, done) {
    if (typeof done === "function") waiting.push(done);
    if (busy) {
      pending = true;
      pendingRefresh = pendingRefresh || refresh;
      return;
    }
    busy = true;
    var answered = waiting;
    waiting = [];
    exclusively(function (release) {
      var over = function (taken) {
        release();
        busy = false;
        tell(taken);
        answered.forEach(function (f) {
          f();
        });
        if (pending) {
          var more = pendingRefresh;
          pending = pendingRefresh = false;
          sync(more);
        }
      };
      storeChanged(function (err, stored) {
        if (err) warn("saved data not stored in the browser", err);
        if (!refresh) {
          over(stored);
          return;
        }
        takeNewer(function (err2, newer) {
          if (err2) warn("saved data could not be read", err2);
          over(stored.concat(newer));
        });
      });
    });
  }

  try {
    FS.mkdirTree(root);
    FS.mount(IDBFS, {}, root);
  } catch (e) {
    warn("no browser storage, progress lasts only this visit", e);
    onReady(null);
    return;
  }
  exclusively(function (release) {
    FS.syncfs(true, function (err) {
      release();
      if (err) warn("saved data could not be read", err);
      var local = localEntries();
      Object.keys(local).forEach(function (p) {
        known[p] = local[p].mtime;
      });
      window.addEventListener("pagehide", function () {
        sync(false);
      });
      document.addEventListener("visibilitychange", function () {
        sync(document.visibilityState === "visible");
      });
      onReady(sync);
    });
  });
};
