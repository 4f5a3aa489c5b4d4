#include "game/services/Education.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/level/LevelFrontendController.h"
#include "game/services/EducationPopup.h"
#include "game/services/LocalizedText.h"
#include "game/services/Utils.h"

namespace game {

bool Education::showing = false;
bool Education::timerSet = false;

namespace {

constexpr const char* kArrowTemplate = "EducationArrow";
constexpr const char* kTextTemplate = "EducationTextField";
// Room kept between a text field pushed back onto the screen and the screen's edge.
constexpr float kScreenMargin = 10;

std::string PreferenceKey(LocalizationItemType type) { return std::string(ToString(type)); }

// +1 when the arrow sits above the control, -1 below it.
float Toward(Direction direction) { return direction == Direction::up ? -1.0f : 1.0f; }

float TextOffsetX(TextShift textShift) {
  switch (textShift) {
    case TextShift::left: return -1.0f;
    case TextShift::right: return 1.0f;
    case TextShift::center: break;
  }
  return 0.0f;
}

bool OnScreen(const engine::Rect& bounds) {
  const engine::Rect screen = engine::RectTransform::ScreenRect();
  return bounds.x >= screen.x && bounds.y >= screen.y && bounds.x + bounds.width <= screen.x + screen.width &&
         bounds.y + bounds.height <= screen.y + screen.height;
}

// The offsets suit controls in the middle of the screen; near an edge they would push the text out.
void KeepOnScreen(engine::Object& field) {
  const engine::Rect screen = engine::RectTransform::ScreenRect();
  const engine::Rect bounds = field.rect().WorldBounds();
  auto inside = [](float low, float high, float screenLow, float screenHigh) {
    if (low < screenLow) return screenLow - low;
    if (high > screenHigh) return std::max(screenHigh - high, screenLow - low);
    return 0.0f;
  };
  const engine::Vec2 move{
      inside(bounds.x, bounds.x + bounds.width, screen.x + kScreenMargin, screen.x + screen.width - kScreenMargin),
      inside(bounds.y, bounds.y + bounds.height, screen.y + kScreenMargin, screen.y + screen.height - kScreenMargin)};
  if (move.x != 0 || move.y != 0) field.rect().SetPosition(field.rect().position() + move);
}

void DrawAbove(engine::Object& object, int order) {
  auto* canvas = object.GetComponent<engine::ui::Canvas>();
  if (!canvas) canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

void PlaceArrow(engine::Object& shown, engine::Vec2 at, const EducationParameters& parameters, float unit) {
  shown.rect().SetPosition({at.x, at.y + Toward(parameters.direction) * parameters.shift * unit});
  // The template points up; above the control it turns half a turn to point down at it.
  shown.rect().SetRotation(parameters.direction == Direction::down ? 180.0f : 0.0f);
}

void PlaceText(engine::Object& field, engine::Vec2 at, const EducationParameters& parameters, float unit) {
  const float toward = Toward(parameters.direction);
  engine::Vec2 position{at.x + TextOffsetX(parameters.textShift) * unit,
                       at.y + toward * (0.9f + parameters.shift) * unit};
  if (parameters.extend >= 1) {
    // Taller text grows away from the arrow.
    field.rect().SetSizeWithCurrentAnchors(1, field.rect().size().y + static_cast<float>(parameters.extend));
    position.y += toward * static_cast<float>(parameters.extend / 2);
  }
  field.rect().SetPosition(position);
  KeepOnScreen(field);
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
      {T::education_pixelate_button, {0.7f, 1.7f, Direction::down, TextShift::right}},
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
  const float unit = frontendController ? frontendController->WorldUnit() : 1.0f;
  const engine::Vec2 at = target->rect().position();
  EducationParameters placement = parameters;
  PlaceArrow(*arrowObject, at, placement, unit);
  if (!OnScreen(arrowObject->rect().WorldBounds())) {
    // A control at the screen's edge leaves no room on that side: the arrow points from the other one.
    placement.direction = placement.direction == Direction::up ? Direction::down : Direction::up;
    PlaceArrow(*arrowObject, at, placement, unit);
  }

  text = field->GetComponentInChildren<LocalizedText>(true);
  if (text) {
    text->key = type;
    text->SetValue();
  }
  PlaceText(*field, at, placement, unit);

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
