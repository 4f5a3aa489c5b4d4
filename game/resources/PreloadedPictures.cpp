/*
 * Holds shared ownership of loaded pictures in a short list per folder.
 */
#include "game/resources/PreloadedPictures.h"

#include <algorithm>

namespace game {

void PreloadedPictures::Keep(const Resource<engine::gfx::Sprite>& resource) {
  std::vector<std::shared_ptr<engine::gfx::Sprite>> pictures;
  for (const auto& picture : resource.GetAll())
    if (picture) pictures.push_back(picture);
  if (pictures.empty()) return;
  auto& kept = byFolder_[resource.Folder()];
  // A repeated load replaces its own entry, so it does not push the other level out.
  std::erase_if(kept, [&](const Kept& entry) { return entry.names == resource.names; });
  kept.push_front({resource.names, std::move(pictures)});
  if (kept.size() > kPerFolder) kept.pop_back();
}

}  // namespace game
