/*
 * Turns the circle in steps counted in frames, not seconds, so its speed follows the frame rate.
 */
#include "game/menus/LoadingCircle.h"

#include "engine/core/Object.h"

namespace game {

void LoadingCircle::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "circle", circle);
}

void LoadingCircle::Update() {
  ++counter;
  // Ten steps of 36 degrees make a full turn, which takes 50 frames.
  if (counter % 5 == 0 && circle) circle->rect().SetRotation(circle->rect().rotation() - 36);
}

}  // namespace game
