#include "game/level/GameSceneCanvasBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"

namespace game {
namespace {

void MoveY(engine::Object* object, float dy) {
  if (!object) return;
  const engine::Vec2 position = object->rect().anchoredPosition();
  object->rect().SetAnchoredPosition({position.x, position.y + dy});
}

void GrowHeight(engine::Object* object, float dh) {
  if (!object) return;
  const engine::Vec2 size = object->rect().sizeDelta();
  object->rect().SetSizeDelta({size.x, size.y + dh});
}

}  // namespace

float GameSceneCanvasBehavior::LetterButtonWidth(float canvasWidth, int fullLettersCount, int answerLetters,
                                                 bool threeRows) {
  const int rows = threeRows ? 3 : 2;
  const int n = std::max({fullLettersCount, answerLetters, 1});
  return canvasWidth / std::ceil(static_cast<float>(n) / static_cast<float>(rows));
}

float GameSceneCanvasBehavior::TwoRowCellWidth(float canvasWidth, int twoLineLength) {
  const int perRow = std::max(1, static_cast<int>(std::ceil(static_cast<float>(twoLineLength) * 0.5f)));
  const float width = canvasWidth / static_cast<float>(perRow) + static_cast<float>(50 / perRow);
  return std::min(width, kTwoRowCellCap);
}

void GameSceneCanvasBehavior::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "topBar", topBar);
  context.Bind(fields, "task", task);
  context.Bind(fields, "lettersFields1Row", lettersFields1Row);
  context.Bind(fields, "lettersFields2Row", lettersFields2Row);
  context.Bind(fields, "letters", letters);
  context.Bind(fields, "betBox", betBox);
  context.Bind(fields, "choseAnAnswerBox", choseAnAnswerBox);
  context.Bind(fields, "hintButtons", hintButtons);
  context.Bind(fields, "lettersGroup", lettersGroup);
}

void GameSceneCanvasBehavior::Start() { StartCoroutine(Init()); }

float GameSceneCanvasBehavior::RootCanvasWidth() {
  // The root canvas takes the screen's canvas size only in its first layout pass, so read that size
  // from the screen itself.
  return engine::ui::Screen::CanvasSize().x;
}

bool GameSceneCanvasBehavior::ThreeRows() const {
  GameController* controller = GameController::Instance();
  return controller && controller->IsThirdRowRequired();
}

engine::Task GameSceneCanvasBehavior::Init() {
  while (!LevelStateController::IsLevelReady()) co_yield nullptr;
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  canvasWidth = RootCanvasWidth() - 150;
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) co_return;
  const bool three = ThreeRows();
  const int answerLetters = static_cast<int>(engine::unicode::Length(LevelStateController::rightAnswerNoSpaces));
  letterBtnSizeX = LetterButtonWidth(canvasWidth, controller->FullLettersCount(), answerLetters, three);
  if (lettersGroup) {
    lettersGroup->SetCellSize({letterBtnSizeX, three ? 80.0f : 130.0f});
    lettersGroup->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedRowCount);
    lettersGroup->SetConstraintCount(three ? 3 : 2);
  }
  const std::string& twoLine = LevelStateController::twoLineRightAnswer;
  if (!twoLine.empty() && lettersFields2Row) {
    const int cells = static_cast<int>(engine::unicode::Length(twoLine));
    const int perRow = static_cast<int>(std::ceil(static_cast<float>(cells) * 0.5f));
    letterFieldSizeX = canvasWidth / static_cast<float>(perRow) + static_cast<float>(50 / perRow);
    if (auto* grid = lettersFields2Row->GetComponent<engine::ui::GridLayoutGroup>()) {
      grid->SetCellSize({TwoRowCellWidth(canvasWidth, cells), grid->cellSize().y});
      grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
      grid->SetConstraintCount(perRow);
    }
  }
  co_await engine::WaitForEndOfFrame{};
  init = true;
}

void GameSceneCanvasBehavior::ReduceSizeForBanner() {
  if (shifted) return;
  shiftWanted = true;
  // One waiting shift serves every banner notice that arrives before the sizes are set.
  if (!shiftWaiting) StartCoroutine(Shift());
}

engine::Task GameSceneCanvasBehavior::Shift() {
  shiftWaiting = true;
  while (!init) co_yield nullptr;
  shiftWaiting = false;
  // The banner may have gone again while this waited; then there is nothing to make room for.
  if (!shiftWanted || shifted) co_return;
  GameController& controller = *GameController::Instance();
  if (!controller.UseSimpleMenu() && frontendController) frontendController->ActivateSimpleMenu(false);
  if (lettersGroup) {
    lettersGroup->SetCellSize({letterBtnSizeX, ThreeRows() ? 70.0f : 100.0f});
    lettersGroup->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  }
  GrowHeight(betBox.Get(), -30);
  GrowHeight(choseAnAnswerBox.Get(), -30);
  MoveForBanner(-1);
  shifted = true;
}

void GameSceneCanvasBehavior::DefaultSize() {
  shiftWanted = false;
  if (!shifted) return;
  if (lettersGroup) {
    lettersGroup->SetCellSize({letterBtnSizeX, ThreeRows() ? 80.0f : 130.0f});
    lettersGroup->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  }
  GrowHeight(betBox.Get(), 30);
  GrowHeight(choseAnAnswerBox.Get(), 30);
  MoveForBanner(1);
  shifted = false;
}

void GameSceneCanvasBehavior::MoveForBanner(float direction) {
  GameController& controller = *GameController::Instance();
  const bool simple = controller.UseSimpleMenu();
  // On top the play area moves down (away from the banner); at the bottom it moves up.
  const float away = controller.BannerOnTop() ? -1.0f : 1.0f;
  const float shift = away * -direction * LAYOUT_SHIT_FOR_BANNER;
  for (const auto* element : {&betBox, &choseAnAnswerBox, &lettersFields1Row, &lettersFields2Row, &letters}) {
    MoveY(element->Get(), shift);
  }
  if (controller.BannerOnTop()) MoveY(hintButtons.Get(), shift);
  const float taskShift = controller.BannerOnTop() ? (simple ? 60.0f : 35.0f) : (simple ? 10.0f : 35.0f);
  MoveY(task.Get(), away * -direction * taskShift);
}

void GameSceneCanvasBehavior::IphoneXUIfix() {
  MoveY(engine::World::Current().FindWithTag("top_elem"), -58);
  if (engine::Object* parent = gameObject().parent()) {
    MoveY(parent->Find("Popups/HintsPopup/Buttons"), -58);
    MoveY(parent->Find("Popups/WinPopup/WinCanvas"), -58);
  }
}

void GameSceneCanvasBehavior::ChangeLocalPosition(const std::vector<std::string>& tags, engine::Vec3 value) {
  for (const auto& tag : tags) {
    if (engine::Object* object = engine::World::Current().FindWithTag(tag)) {
      const engine::Vec2 position = object->rect().anchoredPosition();
      object->rect().SetAnchoredPosition({position.x + value.x, position.y + value.y});
    }
  }
}

}  // namespace game
