#pragma once

namespace engine {
class World;
}

namespace engine::ui {

// Fits every root canvas to the screen and runs the layout groups and size fitters of the
// active UI, parents first; a controller whose inputs did not change since its last run is
// skipped. The host runs it once a step, before drawing; one call ends settled.
void LayoutAll(World& world);
// Runs LayoutAll as a late step of every update, for a world stepped without the host.
void InstallLayout(World& world);

}  // namespace engine::ui
