#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "game/modes/PictureMode.h"

namespace engine {
class BoxCollider2D;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class LevelFrontendController;

// The planks mode: the level picture under a square grid of wooden planks, each opened for the
// plank price. The player starts a crosshair that circles the picture with the level screen's game
// action and fires at the plank under it with a second press (or, with aiming off, taps a plank).
// The opened planks survive in the category's progress (openedPlanks), so a resumed level shows them.
class PlanksManager : public PictureMode {
  ENGINE_COMPONENT("PlanksManager")

 public:
  GameMode Mode() const override { return GameMode::Planks; }
  void OnStart(const LevelInfo& data) override;

  // Opens plank `number` (what a press on the plank does); a plank already open is a paid miss.
  void HitPlank(int number);
  // The game action: starts the crosshair, or fires it when it is out.
  void HandleAimButton();
  void StartAiming();
  void Shoot();
  // Takes the crosshair away without firing.
  void StopAiming();

  std::optional<engine::Prefab> puffPrefab;
  std::optional<engine::Prefab> plankPrefab;
  std::optional<engine::Prefab> aimPrefab;
  int gridSize = 5;
  bool disableAiming = false;
  engine::Ref<engine::ui::Image> taskImage;
  // Grid order: row by row from the top left.
  std::vector<engine::Ref<engine::Object>> planks;
  // In the order they were opened.
  std::vector<int> planksOppened;
  // The crosshair's track, in canvas space: just inside the picture's corners.
  engine::Vec2 leftBounds{};
  engine::Vec2 rightBounds{};
  engine::Ref<engine::Object> aimGo;
  bool isAiming = false;
  engine::Ref<engine::ui::Button> action;
  engine::Ref<engine::ui::Button> actionIcon;
  engine::Ref<engine::BoxCollider2D> boundsBox;
  float sideX = 0;
  float sideY = 0;
  engine::Ref<LevelFrontendController> frontendController;

 protected:
  void Update() override;

 private:
  engine::Task StartUp();
  void CreatePlanks();
  void PlaceBounds();
  // Whether a press may open planks now: the picture is in, the answers of a bet level are out
  // and the level is not solved yet.
  bool TakesPresses() const;
  void SetIconLooping(bool looping);
  void Puff(const engine::Object& plank);
};

}  // namespace game
