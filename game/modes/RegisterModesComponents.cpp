#include "game/modes/RegisterModesComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterModesComponents() {
}

}  // namespace game
