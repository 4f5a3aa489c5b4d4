#pragma once

#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/content/LocalizationItemType.h"
#include "game/services/EducationParameters.h"

namespace game {

class LevelFrontendController;
class LocalizedText;

// The first-time arrows of the level screen: points at a control with a short text, once per tutorial,
// one at a time, with a pause of a second after each dismissal.
class Education : public engine::Component {
  ENGINE_COMPONENT("Education")

 public:
  // Shows the tutorial `type` at `target` unless it was shown before or another one is under way.
  // A refused request is dropped, never postponed.
  void Try(LocalizationItemType type, engine::Object* target);
  // A tutorial was dismissed: the next one may come after the pause.
  static void StartTimer();

  // The placements of every tutorial, keyed by the text they show.
  static std::map<LocalizationItemType, EducationParameters> Placements();

  std::optional<engine::Prefab> arrow;
  std::optional<engine::Prefab> textField;
  // The localized text of the text field on screen.
  engine::Ref<LocalizedText> text;
  // The level screen's container the arrows and texts are created in.
  engine::Ref<engine::Object> main;
  // Seconds since the last dismissal while the pause runs; 0 otherwise.
  float timer = 0;
  float timeToWait = 1.0f;
  std::map<LocalizationItemType, EducationParameters> educationParams;

  // Shared by every level screen of the run: a tutorial waits for its delay or is on screen.
  static bool showing;
  // Shared: the pause after a dismissal runs.
  static bool timerSet;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  engine::Task Display(LocalizationItemType type, engine::Ref<engine::Object> target, EducationParameters parameters);

  engine::Ref<LevelFrontendController> frontendController;
  // This screen's tutorial is waiting or on screen; its arrow once shown.
  bool educating = false;
  engine::Ref<engine::Object> shownArrow;
};

}  // namespace game
