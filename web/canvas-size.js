// The game follows its canvas's size. SDL reads that size only at the window's resize event, and the
// canvas also changes without one (a safe area that moves as the phone turns, the page's style): each
// change of the canvas's box is told to SDL as a resize of the window.
(function () {
  if (typeof ResizeObserver !== 'function') return;
  var observed = false;
  Module['preRun'] = [].concat(Module['preRun'] || []);
  Module['preRun'].push(function () {
    if (observed || !Module['canvas']) return;
    observed = true;
    var first = true;
    new ResizeObserver(function () {
      if (first) {
        first = false;  // the size the game opens at
        return;
      }
      window.dispatchEvent(new Event('resize'));
    }).observe(Module['canvas']);
  });
})();
