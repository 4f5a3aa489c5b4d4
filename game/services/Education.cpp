#include "game/services/Education.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/level/LevelFrontendController.h"
#include "game/services/EducationPlacement.h"
#include "game/services/EducationPopup.h"
#include "game/services/LocalizedText.h"
#include "game/services/Utils.h"

namespace game {

bool Education::showing = false;
bool Education::timerSet = false;

namespace {

constexpr const char* kArrowTemplate = "EducationArrow";
constexpr const char* kTextTemplate = "EducationTextField";

std::string PreferenceKey(LocalizationItemType type) { return std::string(ToString(type)); }

void DrawAbove(engine::Object& object, int order) {
  auto* canvas = object.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

std::optional<engine::Prefab> LoadTemplate(const char* name) {
  auto prefab = Utils::CreateFromPrefab(name);
  if (!prefab) engine::log::Error(std::string("There is no tutorial template ") + name);
  return prefab;
}

}  // namespace

std::map<LocalizationItemType, EducationParameters> Education::Placements() {
  using T = LocalizationItemType;
  return {
      {T::education_hints, {0.7f, 2.0f, Direction::up, TextShift::right}},
      {T::education_clear, {0.7f, 1.0f, Direction::down, TextShift::center}},
      {T::education_aim_button, {0.7f, 1.7f, Direction::down, TextShift::right}},
      {T::education_aim_image, {1.0f, 1.7f, Direction::down, TextShift::center}},
      {T::education_erasure, {0.7f, 1.0f, Direction::down, TextShift::center}},
      {T::education_task_description, {0.5f, 2.0f, Direction::down, TextShift::left, 7, 0}},
      // Shown with the button, before the player can have used it.
      {T::education_pixelate_button, {0.7f, 0.0f, Direction::down, TextShift::right}},
      {T::education_pixelate_image, {1.0f, 1.7f, Direction::down, TextShift::center}},
      {T::education_bet, {0.6f, 0.5f, Direction::down, TextShift::center, 0, 150}},
      {T::education_chance_to_mistake, {0.6f, 1.0f, Direction::up, TextShift::center, 10, 150}},
  };
}

void Education::Awake() { Initialize(); }

void Education::Initialize() {
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  if (frontendController) {
    main = &frontendController->gameObject();
  } else {
    engine::log::Error("There is no reference to LevelFrontendController");
  }
  arrow = LoadTemplate(kArrowTemplate);
  textField = LoadTemplate(kTextTemplate);
  educationParams = Placements();
}

void Education::Try(LocalizationItemType type, engine::Object* target) {
  if (engine::Preferences::GetInt(PreferenceKey(type), 0) != 0) return;
  if (showing) return;
  // The shared flag covers the frame of the dismissal itself, before this screen's timer has counted.
  if (timer != 0 || timerSet) return;
  const auto placement = educationParams.find(type);
  if (placement == educationParams.end() || !target) return;
  StartCoroutine(Display(type, target, placement->second));
}

void Education::StartTimer() {
  showing = false;
  timerSet = true;
}

void Education::Update() {
  if (timerSet && timer < timeToWait) {
    timer += engine::Time::deltaTime;
  } else {
    timerSet = false;
    timer = 0;
  }
  if (educating && !showing && !shownArrow) educating = false;
}

void Education::OnDestroy() {
  // The screen closes while its tutorial waits or is on screen: nothing will dismiss it any more,
  // and the shared flag would refuse every tutorial for the rest of the run.
  if (educating) showing = false;
}

engine::Task Education::Display(LocalizationItemType type, engine::Ref<engine::Object> target,
                                EducationParameters parameters) {
  showing = true;
  educating = true;
  co_await engine::WaitForSeconds{parameters.delay};
  engine::Object* arrowObject = nullptr;
  engine::Object* field = nullptr;
  if (target && main && arrow && textField) {
    arrowObject = engine::Templates::Instantiate(*arrow, main.Get());
    if (arrowObject) field = engine::Templates::Instantiate(*textField, main.Get());
  }
  if (!field) {
    // The control went away while the tutorial waited (or a template is broken): nothing to point
    // at, so the tutorial stays unshown and the next request may come.
    if (arrowObject) engine::World::Current().Destroy(arrowObject);
    showing = false;
    educating = false;
    co_return;
  }
  text = field->GetComponentInChildren<LocalizedText>(true);
  if (text) {
    text->key = type;
    text->SetValue();
  }
  const float unit = frontendController ? frontendController->WorldUnit() : 1.0f;
  PlaceEducation(*arrowObject, *field, *target, parameters, unit);

  // Drawn over the text's near edge, like a pointer coming out of the bubble.
  arrowObject->SetAsLastSibling();
  auto* popup = arrowObject->GetComponent<EducationPopup>();
  if (!popup) popup = arrowObject->AddComponent<EducationPopup>();
  popup->textField = field;
  if (parameters.overrideSorting != 0) {
    DrawAbove(*arrowObject, parameters.overrideSorting);
    DrawAbove(*field, parameters.overrideSorting);
  }
  shownArrow = arrowObject;
  // Counted as shown from now on, also when the screen closes before the player dismisses it.
  engine::Preferences::SetInt(PreferenceKey(type), 1);
}

}  // namespace game
