/*
 * Checks three small UI components in a bare world, without loading a scene: a spinner's stepped
 * rotation, an enlarged touch zone and a tint taken from a shared level colour. Each test builds
 * its own objects, sets their public fields and reads the effect back from the transform or the
 * image. The tint test also sets static state, which stays set after it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TouchArea.h"
#include "game/level/LevelFrontendController.h"
#include "game/menus/EncreaseTapArea.h"
#include "game/menus/LoadingCircle.h"
#include "game/services/LevelColor.h"

namespace game {
namespace {

TEST(LoadingCircle, TurnsATenthEveryFifthFrame) {
  engine::World world;
  engine::Object* spinner = world.CreateObject("Spinner");
  auto* circle = spinner->AddComponent<LoadingCircle>();
  circle->circle = spinner->CreateChild("Circle");
  for (int frame = 1; frame <= 15; ++frame) {
    world.Step();
    // Integer division holds the angle between steps: frames 1 to 4 expect 0, frames 5 to 9 expect
    // -36 and frame 15 expects -108.
    const float expected = -36.0f * static_cast<float>(frame / 5);
    EXPECT_FLOAT_EQ(circle->circle->rect().rotation(), expected) << "frame " << frame;
  }
}

TEST(EncreaseTapArea, AddsACentredInvisibleTouchZone) {
  engine::World world;
  engine::Object* button = world.CreateObject("Small");
  auto area = std::make_unique<EncreaseTapArea>();
  area->width = 160;  // as the template sets them, before the component wakes
  area->height = 120;
  button->AddComponent(std::move(area));
  engine::Object* zone = button->Find("Button Hit Zone");
  ASSERT_NE(zone, nullptr);
  EXPECT_NE(zone->GetComponent<engine::ui::TouchArea>(), nullptr);
  EXPECT_FLOAT_EQ(zone->rect().size().x, 160);
  EXPECT_FLOAT_EQ(zone->rect().size().y, 120);
  EXPECT_FLOAT_EQ(zone->rect().anchoredPosition().x, 0);
}

TEST(LevelColor, TintsWithTheLevelColourAndLightens) {
  LevelFrontendController::levelColor = {0.2f, 0.4f, 0.6f, 1};
  engine::World world;
  engine::Object* object = world.CreateObject("Tinted");
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* tint = object->AddComponent<LevelColor>();
  tint->applyTransparency = 0.6f;
  tint->applyLight = 0.1f;
  tint->transitionTarget = -1;  // back to the starting colour: already there, nothing changes
  tint->transitionProgress = 1;
  world.Step();
  world.Step();
  // The light is added to the colour, 0.2 + 0.1 = 0.3 in red and 0.6 + 0.1 = 0.7 in blue, while
  // the alpha ends at applyTransparency.
  EXPECT_FLOAT_EQ(image->color().r, 0.3f);
  EXPECT_FLOAT_EQ(image->color().b, 0.7f);
  EXPECT_FLOAT_EQ(image->color().a, 0.6f);
}

}  // namespace
}  // namespace game
