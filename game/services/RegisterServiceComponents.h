#pragma once

namespace game {

void RegisterServiceComponents();

}  // namespace game
