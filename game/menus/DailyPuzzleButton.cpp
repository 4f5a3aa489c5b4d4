#include "game/menus/DailyPuzzleButton.h"

#include "engine/assets/Resources.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/services/DailyPuzzleTexts.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// Canvas units of the label's height the streak line takes below it, and how far the label rises.
constexpr float kStreakRoom = 32;
constexpr float kLabelRise = 12;

}  // namespace

void DailyPuzzleButton::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "title", title);
  context.Bind(fields, "streak", streak);
  context.Bind(fields, "icon", icon);
  if (const std::string path = engine::fields::String(fields, "solvedSprite"); !path.empty()) {
    solvedSprite = engine::Resources::Load<engine::gfx::Sprite>(path);
  }
}

void DailyPuzzleButton::Start() {
  if (streak) streak->gameObject().SetActive(false);
  StartCoroutine(ShowWhenReady());
}

engine::Task DailyPuzzleButton::ShowWhenReady() {
  engine::WaitUntil dataReady{[] {
    const GameController* controller = GameController::Instance();
    return controller && controller->IsDataReady() && controller->HasSaveManager();
  }};
  co_await dataReady;
  const GameController& controller = *GameController::Instance();
  if (title) title->SetText(controller.GetLocalizedValue(LocalizationItemType::daily_puzzle));
  const int days = controller.DailyPuzzleStreak();
  if (streak) {
    streak->SetText(daily_texts::Streak(days));
    streak->gameObject().SetActive(days > 0);
  }
  // The label sits in the middle like its neighbours' and moves up over the streak line when it shows.
  if (title && days > 0) {
    engine::RectTransform& rect = title->gameObject().rect();
    rect.SetAnchoredPosition(rect.anchoredPosition() + engine::Vec2{0, kLabelRise});
    rect.SetSizeDelta(rect.sizeDelta() - engine::Vec2{0, kStreakRoom});
  }
  // Dimming would take the label below a readable contrast: the icon tells the day is done.
  if (!controller.IsDailyPuzzleOpen() && icon && solvedSprite) icon->SetSprite(solvedSprite);
  if (auto* button = GetComponent<engine::ui::Button>()) button->onClick().AddListener([this] { Press(); });
}

void DailyPuzzleButton::Press() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  if (controller->StartDailyPuzzle()) {
    SoundsController::PlayShared("blup");
    Utils::LoadScene(1);
    return;
  }
  SoundsController::PlayShared("wrong");
  if (!solvedLine) {
    const auto prefab = Utils::CreateFromPrefab("FadingLine");
    engine::Object* created = prefab ? engine::Templates::Instantiate(*prefab, Utils::getRootTransform()) : nullptr;
    solvedLine = engine::Ref<FadingLine>(created ? created->GetComponent<FadingLine>() : nullptr);
  }
  if (solvedLine) solvedLine->Show(controller->GetLocalizedValue(LocalizationItemType::daily_solved_today));
}

}  // namespace game
