/*
 * Compares the progress of two saves, category by category.
 */
#include "game/save/DataToSave.h"

namespace game {

// The check is one-way: level 5 here covers level 3 there, not the reverse.
bool DataToSave::Equals(const DataToSave& other) const {
  for (const LevelInfo& theirs : other.levelsInfo) {
    bool present = false;
    for (const LevelInfo& ours : levelsInfo) {
      if (ours.directoryName != theirs.directoryName) continue;
      present = true;
      if (ours.currentLevel < theirs.currentLevel) return false;
    }
    if (!present) return false;
  }
  return true;
}

}  // namespace game
