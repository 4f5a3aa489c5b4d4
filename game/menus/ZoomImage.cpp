/*
 * Opens a full-screen view of a pressed picture and removes it again. ImageToZoom instantiates the
 * "ZoomImage" prefab under the root canvas and hands over the pressed image's sprite and material.
 * Awake has to find the target image before Initialize runs, since Initialize does nothing without
 * it.
 */
#include "game/menus/ZoomImage.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/ScreenTransition.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"

namespace game {

void ImageToZoom::OnPointerDown(const engine::ui::PointerEventData&) {
  if (LevelStateController::isPaused) return;
  auto* pressed = GetComponent<engine::ui::Image>();
  auto prefab = Utils::CreateFromPrefab("ZoomImage");
  engine::Object* root = Utils::getRootTransform();
  // All three are checked before Begin, so a failed lookup starts no transition.
  if (!pressed || !prefab || !root) return;
  engine::ui::ScreenTransition::Begin();
  engine::Object* view = engine::Templates::Instantiate(*prefab, root);
  if (auto* zoom = view ? view->GetComponent<ZoomImage>() : nullptr) zoom->Initialize(pressed->sprite(), pressed->material());
}

void ZoomImage::Awake() {
  // The picture of the view is the first image below its backdrop.
  for (auto* candidate : gameObject().GetComponentsInChildren<engine::ui::Image>(true)) {
    // The search can return the backdrop's own image too, so images on this very object are passed
    // over.
    if (&candidate->gameObject() != &gameObject()) {
      image = candidate;
      break;
    }
  }
}

void ZoomImage::Initialize(std::shared_ptr<engine::gfx::Sprite> picture, std::shared_ptr<engine::gfx::Material> effect) {
  if (!image) return;
  image->SetSprite(std::move(picture));
  // A pixelated or masked picture stays so when zoomed: the zoom must not give the answer away.
  image->SetMaterial(std::move(effect));
}

void ZoomImage::OnPointerDown(const engine::ui::PointerEventData&) { Close(); }

void ZoomImage::Update() {
  if (engine::ui::KeyScope::BackPressed(gameObject())) Close();
}

void ZoomImage::Close() {
  engine::ui::ScreenTransition::Begin();
  // Destroyed rather than hidden, because each press on a picture instantiates a new view.
  engine::World::Current().Destroy(&gameObject());
}

}  // namespace game
