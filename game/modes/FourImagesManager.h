#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::gfx {
struct Sprite;
}
namespace engine::ui {
class Image;
}

namespace game {

// The grid of four pictures that share one answer, on the level screen and the win screen.
class FourImagesManager : public engine::Component {
  ENGINE_COMPONENT("FourImagesManager")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // Shows picture i in image i, zoomable on touch; images without a picture stay as they are.
  void OnStart(const std::vector<std::shared_ptr<engine::gfx::Sprite>>& pictures);

  // Creates the "FourPictures" grid under `parent` and shows `pictures` in it; null when the
  // template is missing.
  static FourImagesManager* Show(engine::Object& parent, const std::vector<std::shared_ptr<engine::gfx::Sprite>>& pictures);

  std::vector<engine::Ref<engine::ui::Image>> images;
};

}  // namespace game
