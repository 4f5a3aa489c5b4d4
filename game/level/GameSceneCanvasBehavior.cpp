#include "game/level/GameSceneCanvasBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"

namespace game {
namespace {

// Adds to the current position, so a move is undone only by its exact opposite.
void MoveY(engine::Object* object, float dy) {
  if (!object) return;
  const engine::Vec2 position = object->rect().anchoredPosition();
  object->rect().SetAnchoredPosition({position.x, position.y + dy});
}

// Moves `object` and the siblings centred below it (on the win screen: the answer, the reward and
// the buttons under the picture), so that what stands under it keeps its distance.
void MoveWithWhatLiesBelow(engine::Object* object, float dy) {
  if (!object || !object->parent()) {
    MoveY(object, dy);
    return;
  }
  const engine::Vec2 centre{0.5f, 0.5f};
  const float y = object->rect().anchoredPosition().y;
  for (const auto& sibling : object->parent()->children()) {
    const engine::RectTransform& rect = sibling->rect();
    const bool centred = rect.anchorMin() == centre && rect.anchorMax() == centre;
    if (sibling.get() == object || (centred && rect.anchoredPosition().y < y)) MoveY(sibling.get(), dy);
  }
}

void GrowHeight(engine::Object* object, float dh) {
  if (!object) return;
  const engine::Vec2 size = object->rect().sizeDelta();
  object->rect().SetSizeDelta({size.x, size.y + dh});
}

}  // namespace

// Divides the canvas by the columns the larger count needs. For a width of 900 and 14 letters, two
// rows need 7 columns of about 128.6, and three rows need ceil(4.67) = 5 columns of 180. The 1 in
// the maximum keeps the divisor above zero.
float GameSceneCanvasBehavior::LetterButtonWidth(float canvasWidth, int fullLettersCount, int answerLetters,
                                                 bool threeRows) {
  const int rows = threeRows ? 3 : 2;
  const int n = std::max({fullLettersCount, answerLetters, 1});
  return canvasWidth / std::ceil(static_cast<float>(n) / static_cast<float>(rows));
}

// The term 50 / perRow is an integer division: 12 cells on a width of 900 give perRow 6 and 150 +
// 8 = 158, before the cap. The lower bound of 1 keeps a length of zero from dividing by zero.
float GameSceneCanvasBehavior::TwoRowCellWidth(float canvasWidth, int twoLineLength) {
  const int perRow = std::max(1, static_cast<int>(std::ceil(static_cast<float>(twoLineLength) * 0.5f)));
  const float width = canvasWidth / static_cast<float>(perRow) + static_cast<float>(50 / perRow);
  return std::min(width, kTwoRowCellCap);
}

// 1125 × 2436 compares 48720 with 48375 and passes; 1080 × 2280 compares 45600 with 46440 and does
// not. The LL factors keep the products out of int range limits.
bool GameSceneCanvasBehavior::HasTopCutOut(int widthPixels, int heightPixels) {
  // height / width >= 2.15: 19.5:9 as the phones round it (1125 × 2436 is 2.165), in whole numbers.
  return widthPixels > 0 && 20LL * heightPixels >= 43LL * widthPixels;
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

void GameSceneCanvasBehavior::Start() {
  laidOutFor = engine::ui::Screen::WindowSize();
  FitToHeight();
  FitTopRowToCutOut();
  StartCoroutine(Init());
}

void GameSceneCanvasBehavior::Update() {
  if (engine::ui::Screen::WindowSize() == laidOutFor) return;
  laidOutFor = engine::ui::Screen::WindowSize();
  const bool bannerFitted = fitted;
  RestoreFromBanner();
  FitToHeight();
  FitTopRowToCutOut();
  if (bannerFitted) FitAwayFromBanner();
  if (!init) return;  // Init sizes the cells for the screen of its own time
  SizeCells();
}

void GameSceneCanvasBehavior::FitToHeight() {
  engine::Object* parent = gameObject().parent();
  auto* canvas = parent ? parent->GetComponent<engine::ui::Canvas>() : nullptr;
  const engine::Vec2 size = engine::ui::Screen::CanvasSize();
  if (!canvas || size.x <= 0 || size.y <= 0) return;
  // A 9:16 screen rounds to a fraction of a unit short of the reference: that is laid out as it is.
  constexpr float kSlack = 1;
  const float laidOutHeight = canvas->referenceResolution().y;
  const float scale = size.y + kSlack >= laidOutHeight ? 1.0f : size.y / laidOutHeight;
  // Each panel fills the canvas: grown by the inverse of its scale, it covers the canvas exactly.
  for (engine::Object* panel : {&gameObject(), parent->Find("Popups")}) {
    if (!panel) continue;
    panel->rect().SetSizeDelta({size.x / scale - size.x, size.y / scale - size.y});
    panel->rect().SetLocalScale({scale, scale, 1});
  }
}

void GameSceneCanvasBehavior::FitTopRowToCutOut() {
  const bool cutOut = HasTopCutOut(static_cast<int>(laidOutFor.x), static_cast<int>(laidOutFor.y));
  if (cutOut == (cutOutShift != 0)) return;
  if (cutOut) {
    IphoneXUIfix();
  } else {
    MoveForCutOut(-cutOutShift);
  }
  cutOutShift = cutOut ? kCutOutShift : 0;
}

float GameSceneCanvasBehavior::RootCanvasWidth() {
  // The root canvas takes the screen's canvas size only in its first layout pass, so read that size
  // from the screen itself.
  return engine::ui::Screen::CanvasSize().x;
}

float GameSceneCanvasBehavior::LetterCellHeight(bool threeRows, bool bannerRoom) {
  if (bannerRoom) return threeRows ? 70.0f : 100.0f;
  return threeRows ? 80.0f : 130.0f;
}

bool GameSceneCanvasBehavior::ThreeRows() const {
  GameController* controller = GameController::Instance();
  return controller && controller->IsThirdRowRequired();
}

engine::Task GameSceneCanvasBehavior::Init() {
  while (!LevelStateController::IsLevelReady()) co_yield nullptr;
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) co_return;
  SizeCells();
  co_await engine::WaitForEndOfFrame{};
  init = true;
}

void GameSceneCanvasBehavior::SizeCells() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  canvasWidth = RootCanvasWidth() - 150;
  const bool three = ThreeRows();
  const int answerLetters = static_cast<int>(engine::unicode::Length(LevelStateController::rightAnswerNoSpaces));
  letterBtnSizeX = LetterButtonWidth(canvasWidth, controller->FullLettersCount(), answerLetters, three);
  if (lettersGroup) {
    lettersGroup->SetCellSize({letterBtnSizeX, LetterCellHeight(three, shifted)});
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
    lettersGroup->SetCellSize({letterBtnSizeX, LetterCellHeight(ThreeRows(), true)});
    lettersGroup->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  }
  GrowHeight(betBox.Get(), -30);
  GrowHeight(choseAnAnswerBox.Get(), -30);
  MoveForBanner(-1);
  FitAwayFromBanner();
  shifted = true;
}

void GameSceneCanvasBehavior::DefaultSize() {
  shiftWanted = false;
  if (!shifted) return;
  if (lettersGroup) {
    lettersGroup->SetCellSize({letterBtnSizeX, LetterCellHeight(ThreeRows(), false)});
    lettersGroup->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  }
  GrowHeight(betBox.Get(), 30);
  GrowHeight(choseAnAnswerBox.Get(), 30);
  MoveForBanner(1);
  RestoreFromBanner();
  shifted = false;
}

// Shrinks the panel by the share of the canvas the banner takes. A banner of 150 pixels at a
// screen scale of 1.5 is 100 canvas units; on a canvas 1920 high the factor is 1820 / 1920, about
// 0.948. The early returns leave fitted false, so RestoreFromBanner then changes nothing.
void GameSceneCanvasBehavior::FitAwayFromBanner() {
  GameController& controller = *GameController::Instance();
  engine::Object* parent = gameObject().parent();
  if (!controller.ads || !parent || engine::ui::Screen::Scale() <= 0) return;
  const float canvasHeight = parent->rect().rect().height;
  const float bannerHeight = static_cast<float>(controller.ads->BannerHeightInPixels()) / engine::ui::Screen::Scale();
  if (canvasHeight <= bannerHeight) return;
  const float scale = (canvasHeight - bannerHeight) / canvasHeight;
  engine::RectTransform& panel = rect();
  panelPivot = panel.pivot();
  panelScale = panel.localScale();
  // The panel fills the canvas, so its pivot only says which edge stays where it is.
  panel.SetPivot({0.5f, controller.BannerOnTop() ? 0.0f : 1.0f});
  panel.SetLocalScale({panelScale.x * scale, panelScale.y * scale, panelScale.z});
  fitted = true;
}

// Puts back the saved pivot and scale instead of dividing by the factor, so repeated banners add
// no rounding error.
void GameSceneCanvasBehavior::RestoreFromBanner() {
  if (!fitted) return;
  rect().SetPivot(panelPivot);
  rect().SetLocalScale(panelScale);
  fitted = false;
}

// A direction of -1 makes room and 1 goes back. With a bottom banner, -1 gives a positive shift
// (up); with a top banner, a negative one (down). The two calls cancel out only if BannerOnTop and
// UseSimpleMenu answer the same both times.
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
  // The task has its own distance: with a top banner and the simple menu it moves 60 down on -1
  // and 60 up on 1.
  const float taskShift = controller.BannerOnTop() ? (simple ? 60.0f : 35.0f) : (simple ? 10.0f : 35.0f);
  MoveY(task.Get(), away * -direction * taskShift);
}

void GameSceneCanvasBehavior::IphoneXUIfix() { MoveForCutOut(kCutOutShift); }

void GameSceneCanvasBehavior::MoveForCutOut(float dy) {
  if (engine::Object* top = engine::World::Current().FindWithTag("top_elem")) {
    // The top row is the tagged bar and its siblings pinned to the top edge with it (the level
    // number, the simplified menu's buttons): the row moves as one.
    if (engine::Object* row = top->parent()) {
      for (const auto& child : row->children()) {
        const bool pinnedToTop = child->rect().anchorMin().y == 1 && child->rect().anchorMax().y == 1;
        if (child.get() == top || pinnedToTop) MoveY(child.get(), dy);
      }
    } else {
      MoveY(top, dy);
    }
  }
  if (engine::Object* parent = gameObject().parent()) {
    MoveY(parent->Find("Popups/HintsPopup/Buttons"), dy);
    MoveWithWhatLiesBelow(parent->Find("Popups/WinPopup/WinCanvas"), dy);
  }
}

// Offsets the object found for each tag by x and y; z is not used. A tag without an object is
// skipped, and a tag listed twice is applied twice.
void GameSceneCanvasBehavior::ChangeLocalPosition(const std::vector<std::string>& tags, engine::Vec3 value) {
  for (const auto& tag : tags) {
    if (engine::Object* object = engine::World::Current().FindWithTag(tag)) {
      const engine::Vec2 position = object->rect().anchoredPosition();
      object->rect().SetAnchoredPosition({position.x + value.x, position.y + value.y});
    }
  }
}

}  // namespace game
