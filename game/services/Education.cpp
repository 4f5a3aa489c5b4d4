#include "game/services/Education.h"

namespace game {

void Education::Try(LocalizationItemType, engine::Object*) {}

}  // namespace game
