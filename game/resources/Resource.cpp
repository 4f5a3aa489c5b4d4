/*
 * Joins path parts with "/": {"a", "b"} gives "a/b", no parts give "".
 */
#include "game/resources/Resource.h"

namespace game {

std::string ResourceBase::Folder() const {
  std::string folder;
  for (const auto& part : path) folder += (folder.empty() ? "" : "/") + part;
  return folder;
}

}  // namespace game
