/*
 * Fills the compact win screen once, when it is first shown. Deserialize binds the references,
 * Start makes sure a GameController exists, and SetUp reads the finished level's outcome from
 * LevelStateController's static state. The parts shared with the full win screen come from the
 * win_screen helpers. The row of extra actions stays up only while the description or the multiply
 * offer is left in it.
 */
#include "game/ads/SimpleWinPopup.h"

#include "engine/core/Object.h"
#include "engine/core/Unicode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/ads/WinScreenParts.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

void SimpleWinPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "answer", answer);
  context.Bind(fields, "cost", cost);
  context.Bind(fields, "continueButton", continueButton);
  context.Bind(fields, "description", description);
  context.Bind(fields, "doubleCoins", doubleCoins);
  context.Bind(fields, "actions", actions);
  context.Bind(fields, "descriptionPopup", descriptionPopup);
}

void SimpleWinPopup::Start() {
  // SetUp dereferences the controller without checking it, so it must not run before one exists.
  if (!GameController::Instance()) return;
  SetUp();
}

void SimpleWinPopup::SetUp() {
  // The banner would sit over the continue button, where a tap would count as its click.
  if (GameController::Instance()->ads) GameController::Instance()->ads->KillBanner();
  if (LevelStateController::currentLevel.AnswerType() != AnswerType::Variants) SoundsController::PlayShared("trill");
  if (win_screen::LevelLost()) win_screen::TitleTheLoss(gameObject().Find("Panel/Title"));
  if (answer) answer->SetText(engine::unicode::ToUpper(LevelStateController::rightAnswer));
  if (cost) {
    cost->SetText(Utils::WinCoinsLabel());
    StartCoroutine(win_screen::CountCoins(cost));
  }
  win_screen::BindContinue(continueButton.Get());
  win_screen::SendRewardToCounter(cost.Get());
  isDescription = !LevelStateController::imageDescription.empty();
  isMultiply = win_screen::OffersMultiply();
  if (actions) actions->SetActive(isDescription || isMultiply);
  if (description) {
    description->gameObject().SetActive(isDescription);
    description->onClick().AddListener([this] {
      win_screen::ShowDescription(descriptionPopup.Get());
      // Asks the multiply button itself, not isMultiply: that button switches itself off once its
      // advert pays. If it has gone, opening the description uses up the last offer and the whole
      // row is hidden.
      if (actions) actions->SetActive(doubleCoins && doubleCoins->gameObject().activeSelf());
      if (description) description->gameObject().SetActive(false);
    });
    if (isDescription) {
      LevelStateController::TryToEducate(LocalizationItemType::education_task_description, &description->gameObject());
    }
  }
  if (doubleCoins) doubleCoins->gameObject().SetActive(isMultiply);
}

}  // namespace game
