/*
 * Fills a template-built grid of images with pictures and makes each filled one zoomable. Show
 * instantiates the template, whose "images" list Deserialize binds, and then passes the pictures
 * to OnStart.
 */
#include "game/modes/FourImagesManager.h"

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "game/menus/ZoomImage.h"
#include "game/services/Utils.h"

namespace game {

void FourImagesManager::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.BindList(fields, "images", images);
}

FourImagesManager* FourImagesManager::Show(engine::Object& parent,
                                           const std::vector<std::shared_ptr<engine::gfx::Sprite>>& pictures) {
  auto prefab = Utils::CreateFromPrefab("FourPictures");
  engine::Object* grid = prefab ? engine::Templates::Instantiate(*prefab, &parent) : nullptr;
  auto* manager = grid ? grid->GetComponent<FourImagesManager>() : nullptr;
  if (manager) manager->OnStart(pictures);
  return manager;
}

void FourImagesManager::OnStart(const std::vector<std::shared_ptr<engine::gfx::Sprite>>& pictures) {
  // The shorter list sets the end: three pictures on four images leave the last image alone. A
  // null on either side skips that pair only.
  for (size_t i = 0; i < images.size() && i < pictures.size(); ++i) {
    engine::ui::Image* image = images[i].Get();
    if (!image || !pictures[i]) continue;
    image->SetSprite(pictures[i]);
    // The check keeps a second OnStart on the same grid from adding a second ImageToZoom.
    if (!image->GetComponent<ImageToZoom>()) image->gameObject().AddComponent<ImageToZoom>();
    // Until it shows a picture a cell lets touches through to the card below.
    image->SetRaycastTarget(true);
  }
}

}  // namespace game
