#pragma once

namespace game {

void RegisterModesComponents();

}  // namespace game
