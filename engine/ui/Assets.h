#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"

namespace engine::ui {

// Where UI components find their pictures and fonts by the names templates give. The app wires
// these to its resource folder.
using SpriteResolver = std::function<std::shared_ptr<gfx::Sprite>(const std::string& path)>;
using FontResolver = std::function<std::string(const std::string& name)>;

void SetSpriteResolver(SpriteResolver resolver);
// Null when there is no resolver or it finds nothing.
std::shared_ptr<gfx::Sprite> ResolveSprite(const std::string& path);

// Turns a template's font name into a font file. Without a resolver the name is the file.
void SetFontResolver(FontResolver resolver);
// The font of texts that name none.
void SetDefaultFont(std::string fontFile);
std::string ResolveFont(const std::string& name);

}  // namespace engine::ui
