/*
 * Runs the full win screen, for lost levels as well as won ones. Awake creates the firework
 * prefab, then Start fills the screen through Initialize and starts one background effect: rain
 * after a loss, fireworks after a win. The level's data comes from LevelStateController's static
 * state, and its isPaused flag also keeps the fireworks going. Initialize chooses between a
 * picture, a four-picture grid and a text card, and selects the matching animator flag.
 */
#include "game/ads/WinPopup.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/WinScreenParts.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/FourImagesManager.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

void WinPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "image", image);
  // With no path given, loseman stays empty and a lost level keeps the character's usual picture.
  if (const std::string path = engine::fields::String(fields, "loseman"); !path.empty()) {
    loseman = engine::Resources::Load<engine::gfx::Sprite>(path);
  }
  context.Bind(fields, "continueButton", continueButton);
  context.Bind(fields, "multiplyCoins", multiplyCoins);
  context.Bind(fields, "descriptionButton", descriptionButton);
  context.Bind(fields, "answer", answer);
  context.Bind(fields, "cost", cost);
  context.Bind(fields, "mainTransform", mainTransform);
  context.Bind(fields, "wincanvas", wincanvas);
  context.Bind(fields, "descriptionPopup", descriptionPopup);
  context.Bind(fields, "noImageBack", noImageBack);
  context.Bind(fields, "fireworksCanvas", fireworksCanvas);
}

void WinPopup::Awake() { firework = Utils::CreateFromPrefab("Firework"); }

void WinPopup::Start() {
  if (!GameController::Instance()) return;
  Initialize();
  // This setting turns off the rain of a lost level too, since both effects start below it.
  if (GameController::Instance()->DisableFireworks()) return;
  if (win_screen::LevelLost()) {
    StartCoroutine(Utils::SpawnResourcesObject("Prefabs/RainDrop", 1, "rain", mainTransform));
  } else {
    // One second before each round and 0.3 seconds after each shot.
    StartCoroutine(Fireworks(1, 0.3f));
  }
}

void WinPopup::Initialize() {
  GameController& controller = *GameController::Instance();
  if (controller.ads) controller.ads->KillBanner();
  const Level& level = LevelStateController::currentLevel;
  engine::Object* winMan = gameObject().Find("WinMan");
  if (controller.DisableCharacters()) {
    if (winMan) {
      winMan->SetActive(false);
    } else {
      engine::log::Warning("Character not founded");
    }
  } else if (win_screen::LevelLost() && winMan && loseman) {
    if (auto* picture = winMan->GetComponent<engine::ui::Image>()) picture->SetSprite(loseman);
  }
  const bool multiply = win_screen::OffersMultiply();
  if (multiplyCoins) multiplyCoins->gameObject().SetActive(multiply);
  // Starts loading the rewarded advert while the player is still looking at the screen, so that it
  // has a chance to be ready when the multiply button is pressed.
  if (multiply && controller.ads) controller.ads->PrepareRewarded();
  const bool described = !LevelStateController::imageDescription.empty();
  if (descriptionButton) {
    descriptionButton->gameObject().SetActive(described);
    descriptionButton->onClick().AddListener([this] {
      win_screen::ShowDescription(descriptionPopup.Get());
      // The description is offered once; opening it removes the button.
      if (descriptionButton) descriptionButton->gameObject().SetActive(false);
    });
    if (described) {
      LevelStateController::TryToEducate(LocalizationItemType::education_task_description, &descriptionButton->gameObject());
    }
  }
  if (win_screen::LevelLost()) {
    win_screen::TitleTheLoss(gameObject().Find("Title"));
    // The glow and the turning rays celebrate a win; a loss keeps only the plain backdrop.
    for (const char* decoration : {"Dim/Glow", "Dim/Rays"}) {
      if (engine::Object* shown = gameObject().Find(decoration)) shown->SetActive(false);
    }
  }
  auto* animator = GetComponent<engine::Animator>();
  // Exactly one of the two animator flags is set: winPopup2 for a level without a picture,
  // winPopup1 for one with it.
  if (level.noImage) {
    if (wincanvas) wincanvas->SetEnabled(false);
    ShowNoImageBack();
    if (animator) animator->SetBool("winPopup2", true);
  } else if (animator) {
    animator->SetBool("winPopup1", true);
  }
  // Without a picture the image would draw as a plain white block.
  if (image) image->gameObject().SetActive(!level.noImage);
  if (image && !level.noImage) {
    auto pictures = controller.ResourcesManager().Get<LevelImagesResource>(level);
    // A four-image level shows its whole set in a grid; any other level shows just the first
    // picture, and the image keeps its sprite if there is none.
    if (level.gameType == GameMode::FourImages) {
      FourImagesManager* manager = FourImagesManager::Show(image->gameObject(), pictures->GetAll());
      auto* cells = manager ? manager->GetComponent<engine::ui::GridLayoutGroup>() : nullptr;
      if (cells) {
        cells->SetCellSize({160, 160});
        cells->SetSpacing({5, 5});
        // The two-by-two block, with a gap's margin around it, is scaled to fill the card.
        const engine::Vec2 area = image->gameObject().rect().size();
        // Two cells of 160 and three gaps of 5 make 335, so a 670 by 800 area gives min(670, 800)
        // / 335 = 2. The smaller side decides, which keeps the block inside the card.
        const float scale = std::min(area.x, area.y) / (2 * 160 + 3 * 5);
        // An area with no size yet would scale the grid to nothing, so the scale is then left
        // alone.
        if (scale > 0) cells->gameObject().rect().SetLocalScale({scale, scale, 1});
      }
    } else if (auto picture = pictures->GetFirst()) {
      image->SetSprite(picture);
    }
  }
  if (answer) answer->SetText(engine::unicode::ToUpper(LevelStateController::rightAnswer));
  if (cost) {
    cost->SetText(Utils::WinCoinsLabel());
    StartCoroutine(win_screen::CountCoins(cost));
  }
  win_screen::BindContinue(continueButton.Get());
  win_screen::SendRewardToCounter(cost.Get());
  SoundsController::PlayShared("finish");
}

void WinPopup::ShowNoImageBack() {
  if (!noImageBack) return;
  noImageBack->SetActive(true);
  // The riddle stands on the card in place of the picture, as it did on the level screen.
  if (auto* riddle = noImageBack->GetComponentInChildren<engine::ui::Text>(true)) {
    riddle->SetText(LevelStateController::imageText);
  }
}

// Fires one shot per child of fireworksCanvas, round after round, while the level stays paused.
// With four spots the shots come at about 1, 1.3, 1.6 and 1.9 seconds, and the next round starts
// at 3.2. The wait at the top of the loop also keeps a canvas without children from spinning
// without a pause.
engine::Task WinPopup::Fireworks(float delay, float shortDelay) {
  while (LevelStateController::isPaused) {
    co_await engine::WaitForSeconds{delay};
    // The canvas may have gone during the wait, so it is checked again before its children are
    // walked.
    if (!fireworksCanvas) co_return;
    for (const auto& spot : fireworksCanvas->children()) {
      // Checked before every shot, so the fireworks stop mid-round once the pause ends.
      if (!LevelStateController::isPaused) co_return;
      Fire(spot.get());
      co_await engine::WaitForSeconds{shortDelay};
    }
  }
}

void WinPopup::Fire(engine::Object* spot) {
  if (!firework || !spot) return;
  // The effect hangs under the spot, not the canvas, so the child list that Fireworks is walking
  // does not change.
  engine::Object* effect = engine::Templates::Instantiate(*firework, spot);
  if (!effect) return;
  effect->rect().SetLocalScale({0.5f, 0.5f, 0});
  // Drawn once per shot, so all particle systems of one firework share a colour.
  const engine::gfx::Color color{engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 1};
  for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->main().startColor = engine::MinMaxGradient(color);
  }
  SoundsController::PlayShared("firework");
  // Without this delayed removal each shot would leave its effect under the spot, and they would
  // pile up for as long as the screen is open.
  engine::World::Current().Destroy(effect, 2);
}

}  // namespace game
