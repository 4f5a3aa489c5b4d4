/*
 * Runs a coroutine on each enable that waits for the particles' constantMax lifetime, or zero
 * seconds without a particle system, then calls ErasureManager::ReturnToPool.
 */
#include "game/modes/HuskHandler.h"

#include "engine/fx/ParticleSystem.h"
#include "game/modes/ErasureManager.h"

namespace game {

void HuskHandler::OnEnable() { StartCoroutine(ReturnWhenDone()); }

engine::Task HuskHandler::ReturnWhenDone() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  const float lifetime = particles ? particles->main().startLifetime.constantMax : 0;
  co_await engine::WaitForSeconds{lifetime};
  ErasureManager::ReturnToPool(&gameObject());
}

}  // namespace game
