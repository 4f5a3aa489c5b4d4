#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/gfx/Sprite.h"
#include "game/resources/Resource.h"

namespace game {

// Turns what a loader read (a JSON document or a decoded picture) into the asset a descriptor asks
// for: a std::shared_ptr of the record or the sprite, or an empty value when it is missing or does
// not make a valid one (logged with `assetPath`).
std::any ToAsset(AssetType type, const std::string& assetPath, const std::shared_ptr<engine::Json>& json,
                 const std::shared_ptr<engine::gfx::Sprite>& sprite);

}  // namespace game
