/*
 * Enters the components of the game modes in the engine's ComponentRegistry, one Register call for
 * each type.
 */
#include "game/modes/RegisterModesComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/modes/Aim.h"
#include "game/modes/BetBox.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/modes/ErasureManager.h"
#include "game/modes/FourImagesManager.h"
#include "game/modes/HuskHandler.h"
#include "game/modes/PixelManager.h"
#include "game/modes/PlanksManager.h"

namespace game {

// PictureMode has no entry because it is abstract; PixelManager and PlanksManager, which derive
// from it, are registered instead. A type added here also needs its header included above, since
// Register takes it as a template argument.
void RegisterModesComponents() {
  engine::ComponentRegistry::Register<FourImagesManager>();
  engine::ComponentRegistry::Register<ChoseAnAnswerManager>();
  engine::ComponentRegistry::Register<BetBox>();
  engine::ComponentRegistry::Register<ChoseAnAnswerBox>();
  engine::ComponentRegistry::Register<PixelManager>();
  engine::ComponentRegistry::Register<ErasureManager>();
  engine::ComponentRegistry::Register<HuskHandler>();
  engine::ComponentRegistry::Register<PlanksManager>();
  engine::ComponentRegistry::Register<Aim>();
}

}  // namespace game
