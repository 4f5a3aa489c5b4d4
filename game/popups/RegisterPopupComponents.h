#pragma once

namespace game {

void RegisterPopupComponents();

}  // namespace game
