#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine::gfx {

// A TrueType font opened at one point size.
class Font {
 public:
  Font(TTF_Font* font, std::string path, int pointSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  int PointSize() const { return pointSize_; }
  // Distance between baselines of consecutive lines, in pixels.
  int LineHeight() const;
  // Width in pixels of one line of UTF-8 text.
  int LineWidth(const std::string& utf8) const;
  TTF_Font* Native() const { return font_; }

 private:
  TTF_Font* font_;
  std::string path_;
  int pointSize_;
};

// Opens each (path, size) once. A font that cannot be opened is reported once and gives null.
class FontCache {
 public:
  FontCache();
  std::shared_ptr<Font> Get(const std::string& path, int pointSize);

 private:
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts_;
};

}  // namespace engine::gfx
