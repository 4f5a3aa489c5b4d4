/*
 * Drives the hints panel, which is switched on and off rather than rebuilt. Awake picks the labels
 * and decides which optional buttons appear. OnEnable works out from the level info which hints
 * can be pressed and pauses the level, and OnDisable lifts the pause. Nothing here buys a hint:
 * the press handlers come from subscribers of OnHintPopupClicked, raised on the first showing and
 * again when needRestart is set.
 */
#include "game/level/HintPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/ScreenTransition.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/MonetizationPopup.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

engine::Event<HintPopup*> HintPopup::OnHintPopupClicked;
bool HintPopup::needRestart = false;

void HintPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  if (fields.contains("buttons") && fields["buttons"].is_array()) {
    for (size_t i = 0; i < fields["buttons"].size() && i < buttons.size(); ++i) {
      // Bind looks a value up by field name and an array element has none, so each element is
      // wrapped in a one-key object. Entries beyond the third are ignored.
      engine::Json single = engine::Json::object();
      single["item"] = fields["buttons"][i];
      context.Bind(single, "item", buttons[i]);
    }
  }
  context.Bind(fields, "share", share);
  context.Bind(fields, "monetization", monetization);
  context.Bind(fields, "watchAd", watchAd);
  context.Bind(fields, "background", background);
}

void HintPopup::Awake() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  // Only variant levels are relabelled; on letter levels the labels stay as the template set them.
  if (LevelStateController::currentLevel.AnswerType() == AnswerType::Variants) {
    ChangeButtonText(buttons[0].Get(), LocalizationItemType::remove_one_option);
    ChangeButtonText(buttons[1].Get(), LocalizationItemType::remove_two_options);
    ChangeButtonText(buttons[2].Get(), LocalizationItemType::chanse_to_mistake);
  }
  if (share) {
    share->gameObject().SetActive(controller->Sharing());
    share->onClick().AddListener([this] {
      if (GameController* game = GameController::Instance()) game->IsSharing = true;
      // Gone at once, with no fade: the shared picture is taken on the next frames.
      gameObject().SetActive(false);
    });
  }
  // The coins offer wins over the advert button: with purchases on but an empty product list this
  // is false, and the advert button shows if either ad service is enabled.
  const bool coinsOffer = controller->UnityIap() && !controller->InAppProducts().empty();
  if (monetization) {
    monetization->gameObject().SetActive(coinsOffer);
    monetization->onClick().AddListener([] {
      GameController* game = GameController::Instance();
      if (game && game->popup()) game->popup()->Open<MonetizationPopup>(ThemeColorEnum::Decorative);
    });
  }
  if (watchAd) watchAd->gameObject().SetActive(!coinsOffer && (controller->UnityAds() || controller->AdMob()));
}

void HintPopup::OnEnable() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) return;
  // The event has to fire while the flag is still set:
  // LevelFrontendController::AddButtonsListeneres returns early on it, so only the other
  // subscribers act. Clearing it first would attach a second set of press handlers, and one press
  // would use the hint twice.
  if (needRestart) {
    OnHintPopupClicked(this);
    needRestart = false;
  }
  if (controller->DisableCharacters()) {
    if (engine::Object* man = gameObject().Find("HintMan")) {
      man->SetActive(false);
    } else {
      engine::log::Warning("Character not founded");
    }
  }
  const LevelInfo& info = LevelStateController::infoTosave;
  if (info.isLettersRemoved && buttons[1] && buttons[1]->interactable()) Utils::DisableButton(buttons[1].Get());
  const bool variants = LevelStateController::currentLevel.AnswerType() == AnswerType::Variants;
  // A levelBet of 0 means no stake has been placed, and until then the variant hints stay
  // disabled.
  const bool betPending = controller->UseBets() && info.levelBet == 0;
  if (variants && betPending) AllDisable();
  // Without bets there is no stake to wait for: the variant hints follow what was bought already.
  if (variants && !betPending) {
    const size_t disclosed = info.DisclosedAnswers().size();
    // Each count of disclosed answers has its own state: 0 leaves the three hints open, 1 leaves
    // only the removal of one option, and 2 or more, or a used chance, closes them.
    if (info.chanseUsed || disclosed >= 2) {
      AllDisable();
    } else if (disclosed == 0) {
      for (const auto& button : buttons) Utils::EnableButton(button.Get());
      if (buttons[2]) LevelStateController::TryToEducate(LocalizationItemType::education_chance_to_mistake, &buttons[2]->gameObject());
    } else {
      Utils::EnableButton(buttons[0].Get());
      Utils::DisableButton(buttons[1].Get());
      Utils::DisableButton(buttons[2].Get());
    }
  }
  LevelStateController::isPaused = true;
  SoundsController::PlayShared("menus");
  // Handlers are added to the buttons, not replaced, so this part may run only once in the panel's
  // life.
  if (!filled) {
    filled = true;
    OnHintPopupClicked(this);
    if (background) background->onClick().AddListener([this] { Hide(); });
  }
}

// Hide and the share button both merely deactivate the object, so resuming the level here covers
// either way out.
void HintPopup::OnDisable() { LevelStateController::isPaused = false; }

void HintPopup::Update() {
  if (engine::ui::KeyScope::BackPressed(gameObject())) Hide();
}

// The event is static and outlives the panel, so its handlers are dropped with it.
void HintPopup::OnDestroy() { OnHintPopupClicked.Clear(); }

void HintPopup::Hide() {
  engine::ui::ScreenTransition::Begin();
  gameObject().SetActive(false);
}

// Does nothing when the button, its "Text" child or the LocalizedText on that child is absent. The
// key is set first so that SetValue works from the new one.
void HintPopup::ChangeButtonText(engine::ui::Button* but, LocalizationItemType key) {
  engine::Object* label = but ? but->gameObject().Find("Text") : nullptr;
  auto* text = label ? label->GetComponent<LocalizedText>() : nullptr;
  if (!text) return;
  text->key = key;
  text->SetValue();
}

void HintPopup::AllDisable() {
  for (const auto& button : buttons) Utils::DisableButton(button.Get());
}

}  // namespace game
