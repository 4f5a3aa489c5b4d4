#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/gfx/Material.h"
#include "game/modes/PictureMode.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class LevelFrontendController;

// The pixel mode: the level picture shown as a coarse grid of flat cells, sharpened one bought step
// at a time through the level screen's game action. The steps bought survive in the category's
// progress (openedPictures), so a resumed level shows the same sharpness.
class PixelManager : public PictureMode {
  ENGINE_COMPONENT("PixelManager")

 public:
  GameMode Mode() const override { return GameMode::Pixel; }
  void OnStart(const LevelInfo& data) override;

  // Shows the picture as `grid` × `grid` cells.
  void SetPixelGrid(int grid);
  engine::Task Init();
  // One bought step: the grid of arrayOfValues[hintCase] sharpens to the next one, then the price is taken.
  engine::Task Pixelate(int hintCase);

  std::shared_ptr<engine::gfx::Material> pixelMaterial = std::make_shared<engine::gfx::Material>("pixelate");
  int pixelateFirst = 15;
  int pixelateSecond = 20;
  int pixelateThird = 25;
  int finalImage = 50;
  // Seconds a beat of the shudder that starts every step.
  float animationSpeed = 0.04f;
  int openedPics = 0;
  // The grid after 0, 1, 2 and 3 bought steps.
  std::array<int, 4> arrayOfValues{};
  engine::Ref<engine::ui::Image> taskImage;
  engine::Ref<engine::ui::Button> action;
  engine::Ref<engine::ui::Button> actionIcon;
  engine::Ref<LevelFrontendController> frontendController;

 private:
  static constexpr int kSteps = 3;

  void PixelateRequest();
  void SetActionInteractable(bool interactable);
};

}  // namespace game
