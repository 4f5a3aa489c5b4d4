// The persistent folder (save, preferences) in the browser's IndexedDB.
//
// One page owns it at a time (a Web Lock): every tab of the game runs with its own copy of the folder
// in memory, and two of them copying back in turn would each wipe the other's progress. A second page
// waits and offers to play here; taking over asks the owner to save and let go first, and only then
// reads the folder. The owner copies the folder back after every write (one copy at a time), tries a
// refused copy again while play goes on in memory, and saves when the page is hidden or closed.
// The game is told (glimpse_storage_failed) when its progress is not reaching the storage.
Module['preRun'] = [].concat(Module['preRun'] || []);
(function () {
  'use strict';
  var folder = '/persistent';
  var lockName = 'glimpse-persistent-folder';
  var takeOverFlag = 'glimpse-take-over';  // survives the reload of a page that let go and wants it back
  var openSeconds = 5;  // an IndexedDB that does not open by then is given up for this session
  var retrySeconds = 5;  // a refused copy (full storage) is tried again after this

  var storage = {
    // claiming, waiting (another tab owns the folder), loading, ready, memory (no storage this
    // session), letting-go, released (another tab owns it now)
    state: 'claiming',
    copying: false,
    again: false,
    failing: false,
    told: false,
    retry: null,
    releaseLock: null,
    letGoWhenReady: false,
    pageHidden: false,
    whenIdle: []
  };
  Module['glimpseStorage'] = storage;

  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;

  function gameRunning() {
    return Module['calledRun'] && typeof Module['_glimpse_page_paused'] === 'function';
  }

  function tellGame(unavailable) {
    if (typeof Module['_glimpse_storage_failed'] === 'function') Module['_glimpse_storage_failed'](unavailable ? 1 : 0);
  }

  // --- owning the folder ---

  function hold(then) {
    return new Promise(function (release) {
      storage.releaseLock = release;
      then();
    });
  }

  function takeOver(then) {
    storage.state = 'claiming';
    if (channel) channel.postMessage('take-over');
    navigator.locks.request(lockName, function () {
      if (typeof Module['onPlayingHere'] === 'function') Module['onPlayingHere']();
      return hold(then);
    });
  }

  function claim(then) {
    if (!navigator.locks) {
      then();  // nothing to share the folder through: this page plays as the only one
      return;
    }
    var wantedBack = false;
    try {
      wantedBack = sessionStorage.getItem(takeOverFlag) === '1';
      sessionStorage.removeItem(takeOverFlag);
    } catch (error) {}
    if (wantedBack) {
      takeOver(then);
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return hold(then);
      storage.state = 'waiting';
      Module['onOtherTab']('open', function () { takeOver(then); });
      return undefined;
    });
  }

  // Another page wants the folder: save, let the copy finish, then let go for good.
  function letGo() {
    if (storage.state === 'loading' || storage.state === 'claiming') {
      storage.letGoWhenReady = true;
      return;
    }
    if (storage.state !== 'ready' && storage.state !== 'memory') return;
    if (gameRunning()) Module['_glimpse_page_paused'](1);
    storage.state = 'letting-go';
    afterCopies(function () {
      storage.state = 'released';
      clearTimeout(storage.retry);
      if (typeof Module['pauseMainLoop'] === 'function') Module['pauseMainLoop']();
      Module['onOtherTab']('moved', function () {
        try { sessionStorage.setItem(takeOverFlag, '1'); } catch (error) {}
        location.reload();
      });
      if (storage.releaseLock) storage.releaseLock();
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'take-over') letGo();
    };
  }

  // --- reading the folder at start ---

  function load(then) {
    storage.state = 'loading';
    var settled = false;
    var timer = null;
    function finish(error) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (error) {
        console.warn('Glimpse: the saved progress could not be loaded from IndexedDB (' + error + '); starting without it');
        storage.state = 'memory';
      } else {
        storage.state = 'ready';
        if (navigator.storage && typeof navigator.storage.persist === 'function') {
          navigator.storage.persist().catch(function () {});  // asks the browser not to evict the save
        }
      }
      then();
      if (storage.letGoWhenReady) letGo();
    }
    try {
      FS.mkdir(folder);
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        finish('this browser offers no IndexedDB');
        return;
      }
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      finish(error);
      return;
    }
    timer = setTimeout(function () { finish('no answer within ' + openSeconds + ' s'); }, openSeconds * 1000);
    IDBFS.getDB(folder, function (error) {
      if (settled) return;  // given up: this session plays on in memory and never reads it in
      clearTimeout(timer);
      if (error) {
        finish(error);
        return;
      }
      FS.syncfs(true, function (error) { finish(error); });
    });
  }

  Module['preRun'].push(function () {
    addRunDependency('persistent-folder');
    claim(function () { load(function () { removeRunDependency('persistent-folder'); }); });
  });

  // --- copying the folder back ---

  function afterCopies(callback) {
    if (!storage.copying) callback();
    else storage.whenIdle.push(callback);
  }

  function copied(error) {
    storage.copying = false;
    if (error) {
      if (!storage.failing) {
        console.warn('Glimpse: the progress could not be copied to IndexedDB (' + error + '); trying again every ' +
                     retrySeconds + ' s');
        tellGame(false);
      }
      storage.failing = true;
      if (storage.state === 'ready') storage.retry = setTimeout(startCopy, retrySeconds * 1000);
    } else {
      if (storage.failing) console.info('Glimpse: the progress reaches IndexedDB again');
      storage.failing = false;
    }
    if (storage.again && (storage.state === 'ready' || storage.state === 'letting-go')) {
      startCopy();
      return;
    }
    storage.again = false;
    var waiting = storage.whenIdle;
    storage.whenIdle = [];
    waiting.forEach(function (callback) { callback(); });
  }

  // Emscripten's copy answers neither a transaction the browser aborts (a full storage aborts the
  // commit) nor anything after it, so the database's abort event settles the copy too.
  function startCopy() {
    clearTimeout(storage.retry);
    storage.retry = null;
    storage.copying = true;
    storage.again = false;
    var db = IDBFS.dbs[folder];
    var settled = false;
    function onAbort(event) {
      if (settled) return;
      FS.syncFSRequests = Math.max(0, FS.syncFSRequests - 1);  // the copy that will never answer
      settle((event.target && event.target.error) || 'the browser aborted the copy');
    }
    function settle(error) {
      if (settled) return;
      settled = true;
      if (db) db.removeEventListener('abort', onAbort);
      copied(error);
    }
    if (db) db.addEventListener('abort', onAbort);
    FS.syncfs(false, function (error) { settle(error); });
  }

  storage.commit = function () {
    if (storage.state === 'memory') {
      if (!storage.told) tellGame(true);
      storage.told = true;
      return;
    }
    if (storage.state !== 'ready' && storage.state !== 'letting-go') return;
    if (storage.copying) storage.again = true;
    else startCopy();
  };

  // --- the page going away ---

  // A hidden page may be ended without another frame, and a closing one surely is: the game saves now.
  function pageHidden() {
    if (storage.pageHidden) return;
    storage.pageHidden = true;
    if (gameRunning() && storage.state !== 'released') Module['_glimpse_page_paused'](1);
  }

  function pageShown() {
    if (!storage.pageHidden) return;
    storage.pageHidden = false;
    if (gameRunning() && storage.state !== 'released') Module['_glimpse_page_paused'](0);
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
    else pageShown();
  });
  window.addEventListener('pagehide', pageHidden);
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) pageShown();
  });
})();
