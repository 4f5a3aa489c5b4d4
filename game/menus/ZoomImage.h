#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::gfx {
class Material;
struct Sprite;
}
namespace engine::ui {
class Image;
}

namespace game {

// On a level picture: a press opens the picture full screen, unless the level is paused.
class ImageToZoom : public engine::Component, public engine::ui::IPointerDownHandler {
  ENGINE_COMPONENT("ImageToZoom")

 public:
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
};

// The full-screen view of a picture; a press anywhere or the back key closes it.
class ZoomImage : public engine::Component, public engine::ui::IPointerDownHandler {
  ENGINE_COMPONENT("ZoomImage")

 public:
  void Initialize(std::shared_ptr<engine::gfx::Sprite> picture, std::shared_ptr<engine::gfx::Material> effect);
  void OnPointerDown(const engine::ui::PointerEventData& data) override;

  engine::Ref<engine::ui::Image> image;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Close();
};

}  // namespace game
