/*
 * Keeps the app-supplied sprite and font lookups, plus a fallback font, in function-local statics
 * that are built on first use.
 */
#include "engine/ui/Assets.h"

namespace engine::ui {
namespace {
SpriteResolver& Sprites() {
  static SpriteResolver resolver;
  return resolver;
}
FontResolver& Fonts() {
  static FontResolver resolver;
  return resolver;
}
std::string& DefaultFont() {
  static std::string font;
  return font;
}
}  // namespace

void SetSpriteResolver(SpriteResolver resolver) { Sprites() = std::move(resolver); }

std::shared_ptr<gfx::Sprite> ResolveSprite(const std::string& path) {
  return Sprites() ? Sprites()(path) : nullptr;
}

void SetFontResolver(FontResolver resolver) { Fonts() = std::move(resolver); }
void SetDefaultFont(std::string fontFile) { DefaultFont() = std::move(fontFile); }

// The default font stands in for an empty name and for a name the resolver answers with an empty
// string.
std::string ResolveFont(const std::string& name) {
  if (name.empty()) return DefaultFont();
  if (!Fonts()) return name;
  std::string file = Fonts()(name);
  return file.empty() ? DefaultFont() : file;
}

}  // namespace engine::ui
