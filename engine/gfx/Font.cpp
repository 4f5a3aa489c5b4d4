/*
 * Wraps SDL_ttf fonts for measuring text and shares them through a cache. The cache starts SDL_ttf
 * when constructed, so it has to exist before fonts are opened through it.
 */
#include "engine/gfx/Font.h"

#include "engine/core/Log.h"

#include <string>

namespace engine::gfx {

// Takes ownership of the native font, which the destructor closes.
Font::Font(TTF_Font* font, std::string path, int pointSize)
    : font_(font), path_(std::move(path)), pointSize_(pointSize) {}

Font::~Font() {
  // After TTF_Quit the FreeType library behind the font is gone; closing it then would crash.
  if (TTF_WasInit() > 0) TTF_CloseFont(font_);
}

int Font::LineHeight() const { return TTF_FontLineSkip(font_); }

int Font::LineWidth(const std::string& utf8) const {
  if (utf8.empty()) return 0;
  int width = 0;
  TTF_SizeUTF8(font_, utf8.c_str(), &width, nullptr);
  return width;
}

FontCache::FontCache() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) log::Error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
}

std::shared_ptr<Font> FontCache::Get(const std::string& path, int pointSize) {
  // The size is part of the key, so one path at two sizes gives two fonts.
  const auto key = std::make_pair(path, pointSize);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  std::shared_ptr<Font> font;
  if (TTF_Font* native = TTF_OpenFont(path.c_str(), pointSize)) {
    font = std::make_shared<Font>(native, path, pointSize);
  } else {
    log::Warning("Could not open font '" + path + "' at size " + std::to_string(pointSize) + ": " + TTF_GetError());
  }
  // A null result is stored too, so a font that failed is neither retried nor logged again.
  fonts_.emplace(key, font);
  return font;
}

}  // namespace engine::gfx
