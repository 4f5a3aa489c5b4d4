/*
 * Registers the three animation component types with the component registry, whose templates can
 * create them only after this has run.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CurveFlight.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
  ComponentRegistry::Register<Animator>();
  ComponentRegistry::Register<Animation>();
  ComponentRegistry::Register<CurveFlight>();
}

}  // namespace engine
