/*
 * Small helpers that build and place the objects of an advert's screen. CreateRoot makes the
 * persistent canvas, Child hangs objects below it, AddImage and AddText put a graphic on them, and
 * Place, FontSize and FitPillSprite adapt them to a size. They keep no state, so Place and
 * FitPillSprite can be called again whenever the layout changes.
 */
#include "engine/ads/AdvertWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ads::widgets {

Object* CreateRoot(const std::string& name, int sortingOrder) {
  World& world = World::Current();
  Object* root = world.CreateObject(name);
  world.DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return root;
}

Object* Child(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot) {
  Object* child = parent->CreateChild(name);
  child->rect().SetAnchors(anchorMin, anchorMax);
  child->rect().SetPivot(pivot);
  return child;
}

void Place(Object* object, Vec2 position, Vec2 size) {
  RectTransform& rect = object->rect();
  // Each setter runs only when its value differs, so placing an object again with the same numbers
  // changes nothing.
  if (!(rect.anchoredPosition() == position)) rect.SetAnchoredPosition(position);
  if (!(rect.sizeDelta() == size)) rect.SetSizeDelta(size);
}

ui::Image* AddImage(Object* object, std::shared_ptr<gfx::Sprite> sprite, gfx::Color color, bool touchable) {
  auto* image = object->AddComponent<ui::Image>();
  // The border must be looked at before the next line moves the sprite away and leaves this
  // pointer null.
  if (sprite && !sprite->border.IsZero()) image->SetType(ui::Image::Type::Sliced);
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(touchable);
  return image;
}

ui::Text* AddText(Object* object, std::string text, bool bold, gfx::Color color, ui::TextAnchor alignment) {
  auto* label = object->AddComponent<ui::Text>();
  label->SetText(std::move(text));
  if (bold) label->SetFont("DejaVuSans-Bold");
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetWrap(false);
  label->SetRaycastTarget(false);
  return label;
}

// Rounds halves away from zero, so 12.5 gives 13; 0.3 rounds to 0 and is raised to 1.
int FontSize(float units) { return std::max(1, static_cast<int>(std::lround(units))); }

void FitPillSprite(ui::Image* image, float height) {
  constexpr float kPillPixels = 64;  // the pill sprite's height between its rounded ends
  // A pill 32 units high gets 64 / 32 = 2, one 128 high gets 0.5. The height test keeps zero out
  // of the division.
  if (image && height > 0) image->SetPixelsPerUnitMultiplier(kPillPixels / height);
}

}  // namespace engine::ads::widgets
