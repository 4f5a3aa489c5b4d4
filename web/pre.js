// The page's hooks into the game's runtime (linked with --pre-js).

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
