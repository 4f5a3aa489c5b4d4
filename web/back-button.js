// The browser's back (and a phone's back gesture) stays inside the game: the page keeps one history
// entry of its own above the page, and a back that takes it away becomes the game's back key, one
// step back on the screen in front, and the entry is put back at once. A reload finds its entry
// still there. Leaving the page takes the browser's own ways out (closing the tab, an address).
(function () {
  var entry = 'glimpse';
  function keepEntry() {
    if (!history.state || history.state.glimpse !== entry) history.pushState({ glimpse: entry }, '');
  }
  window.addEventListener('popstate', function () {
    keepEntry();
    if (Module['calledRun'] && typeof Module['_glimpse_back'] === 'function') Module['_glimpse_back']();
  });
  keepEntry();
})();
