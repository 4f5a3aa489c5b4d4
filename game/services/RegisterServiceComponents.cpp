/*
 * Hands the service components to the engine's ComponentRegistry, one call per type.
 */
#include "game/services/RegisterServiceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/services/EducationKeepClear.h"
#include "game/services/EducationPopup.h"
#include "game/services/LocalizedText.h"
#include "game/services/OnOffSwitch.h"
#include "game/services/PressScale.h"
#include "game/services/SoundsController.h"
#include "game/services/SubCategoryBackground.h"
#include "game/services/ThemeColors.h"

namespace game {

void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<SoundsController>();
  ComponentRegistry::Register<SpriteColor>();
  ComponentRegistry::Register<TextColor>();
  ComponentRegistry::Register<OutlineColor>();
  ComponentRegistry::Register<LocalizedText>();
  ComponentRegistry::Register<PressScale>();
  ComponentRegistry::Register<OnOffSwitch>();
  // The arrow template may carry this one itself; Education::Display adds it when the template
  // does not.
  ComponentRegistry::Register<EducationPopup>();
  // Has no fields or behaviour of its own: PlaceEducation finds it by type and reads the bounds of
  // its object.
  ComponentRegistry::Register<EducationKeepClear>();
  ComponentRegistry::Register<SubCategoryBackground>();
}

}  // namespace game
