// The page's word that it is hidden or closing (web/storage.js): the browser may end it without a
// further frame, so the game saves now, inside this call, as on a desktop window losing focus.

#include <emscripten/emscripten.h>

#include "engine/core/World.h"

extern "C" EMSCRIPTEN_KEEPALIVE void glimpse_page_paused(int paused) {
  if (engine::World::Exists()) engine::World::Current().SendApplicationPause(paused != 0);
}
