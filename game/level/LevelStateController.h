#pragma once

#include "engine/core/Event.h"
#include "game/save/LevelInfo.h"

namespace game {

// State of the level being played. Its shared members live in statics because the controller, the
// level screen and the modes reach them without holding the instance.
class LevelStateController {
 public:
  // Raised whenever the level saves its progress, with a copy of the record.
  static engine::Event<LevelInfo> OnDataSave;
  // The record the level state saves; a restarted category replaces it.
  static LevelInfo infoTosave;

  static bool IsLevelReady() { return isLevelReady; }
  static void ResetDirectory(LevelInfo data) { infoTosave = std::move(data); }
  static void SaveCurrentGameState() { OnDataSave(infoTosave); }

 protected:
  static bool isLevelReady;
};

}  // namespace game
