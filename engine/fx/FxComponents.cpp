/*
 * Registers ParticleSystem with ComponentRegistry when called, not during static initialisation.
 */
#include "engine/fx/FxComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void RegisterFxComponents() { ComponentRegistry::Register<ParticleSystem>(); }

}  // namespace engine
