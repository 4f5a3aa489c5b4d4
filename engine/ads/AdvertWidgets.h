#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The small builders the advert's screens are made of.
namespace engine::ads::widgets {

// A root of the persistent scene with a root canvas drawn at `sortingOrder`, so it stays across
// scene changes and sits above every scene's canvases.
Object* CreateRoot(const std::string& name, int sortingOrder);

// A child placed by anchors, pivot, position and size (canvas units).
Object* Child(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot);
void Place(Object* object, Vec2 position, Vec2 size);

// An image of `sprite` (a plain rectangle without one) tinted `color`; it catches no touches
// unless told to.
ui::Image* AddImage(Object* object, std::shared_ptr<gfx::Sprite> sprite, gfx::Color color, bool touchable = false);
ui::Text* AddText(Object* object, std::string text, bool bold, gfx::Color color, ui::TextAnchor alignment);

// A whole font size, at least 1, for `units`.
int FontSize(float units);
// Keeps the pill sprite's rounded ends round on a pill `height` units high.
void FitPillSprite(ui::Image* image, float height);

}  // namespace engine::ads::widgets
