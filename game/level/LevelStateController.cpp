#include "game/level/LevelStateController.h"

namespace game {

engine::Event<LevelInfo> LevelStateController::OnDataSave;
LevelInfo LevelStateController::infoTosave;
bool LevelStateController::isLevelReady = false;

}  // namespace game
