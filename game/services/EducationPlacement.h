#pragma once

#include "engine/core/Math.h"
#include "game/services/EducationParameters.h"

namespace engine {
class Object;
}

namespace game {

// Puts a tutorial's arrow and text at its control. The table's placement comes first; when its text
// would cover the control, something marked `EducationKeepClear` or leave the screen, the other
// side of the control is tried, then other sideways offsets, then a short text beside the arrow,
// then the text carried on past what it covers; the first that covers nothing wins, else the one
// that covers least. `unit` is a world unit of the level screen.
void PlaceEducation(engine::Object& arrow, engine::Object& field, const engine::Object& target,
                    const EducationParameters& parameters, float unit);

}  // namespace game
