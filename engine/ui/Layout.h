#pragma once

namespace engine {
class World;
}

namespace engine::ui {

// Fits every root canvas to the screen and runs the layout groups and size fitters of the
// active UI, parents first; a controller whose inputs did not change since its last run is
// skipped. Register it once with World::AddLateStep (InstallLayout does); DrawWorld runs it too.
void LayoutAll(World& world);
void InstallLayout(World& world);

}  // namespace engine::ui
