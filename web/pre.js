// The page's hooks into the game's runtime (linked with --pre-js).

// The persistent folder (save, preferences) lives in the browser's IndexedDB, mounted where the
// engine's web build keeps it; main() waits until the stored files are back in place, so the game
// boots into the saved progress. When IndexedDB cannot be read the game still starts, without it, and
// glimpseStorageUnavailable tells the engine never to write it back: a copy of this session's empty
// folder would wipe the progress stored there.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var folder = '/persistent';
  try {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    console.warn('Glimpse: the persistent folder could not be set up (' + error + '); progress will not be kept');
    Module['glimpseStorageUnavailable'] = true;
    return;
  }
  addRunDependency('persistent-folder');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Glimpse: the saved progress could not be loaded from IndexedDB (' + error + '); starting without it');
      Module['glimpseStorageUnavailable'] = true;
    }
    removeRunDependency('persistent-folder');
  });
});

// Browsers hold audio until the player interacts with the page. SDL resumes its audio context on the
// first touchstart, mousedown or keydown only, and a touchstart does not count as a user gesture, so on
// a phone the sound would never start. Every real gesture tries again until the context runs.
(function () {
  var gestures = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
  function resumeAudio() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return;  // audio not opened yet: a later gesture resumes it
    if (context.state === 'running') {
      gestures.forEach(function (name) { window.removeEventListener(name, resumeAudio, true); });
      return;
    }
    context.resume();
  }
  gestures.forEach(function (name) { window.addEventListener(name, resumeAudio, true); });
})();
