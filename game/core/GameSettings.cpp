/*
 * Turns the settings record into compact JSON text through its JsonForm.
 */
#include "game/core/GameSettings.h"

namespace game {

std::string GameSettings::ToString() const {
  return JsonCodec::Write(*this).dump();
}

}  // namespace game
