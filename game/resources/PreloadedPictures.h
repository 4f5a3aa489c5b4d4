#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "game/resources/Resource.h"

namespace game {

// Level pictures are cached only while a screen shows them; this keeps the ones loaded ahead of
// need alive: the latest two level descriptors loaded in each category folder. That covers what
// the loading pipeline loads at boot (each category's current and previous level) and what the
// next-level preparation loads during a level, while older pictures of the folder go.
class PreloadedPictures {
 public:
  static constexpr std::size_t kPerFolder = 2;

  // Keeps the pictures `resource` was filled with (a descriptor with none keeps nothing).
  void Keep(const Resource<engine::gfx::Sprite>& resource);

 private:
  struct Kept {
    std::vector<std::string> names;
    std::vector<std::shared_ptr<engine::gfx::Sprite>> pictures;
  };
  std::map<std::string, std::deque<Kept>> byFolder_;  // latest first
};

}  // namespace game
