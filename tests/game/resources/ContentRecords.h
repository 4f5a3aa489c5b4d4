#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/content/GameMode.h"
#include "game/content/IResource.h"
#include "game/content/Level.h"

namespace testing_support {

// A level of the given number under its parent folders, as the content loader would leave it.
inline game::Level LevelIn(int index, std::vector<std::string> parents, game::GameMode mode = game::GameMode::Default) {
  game::Level level(index);
  level.gameType = mode;
  level.SetParents(std::move(parents));
  return level;
}

// A descriptor bound to the content record it loads for.
template <class Descriptor>
Descriptor Bound(const game::IResource& resource) {
  Descriptor descriptor;
  descriptor.SetResourceObject(resource);
  return descriptor;
}

}  // namespace testing_support
