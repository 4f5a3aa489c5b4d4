/*
 * Shows the levels of one category a page at a time, after loading all the pictures they need.
 * OnStart copies the category and starts Prepare, a coroutine that fills `pool` level by level; if
 * a picture fails, the gallery closes behind an error popup. Until Prepare succeeds the canvas
 * group stays at alpha 0 and `browsable` stays false, which holds back keys, wheel and swipes.
 * After that each kind of paging input ends in OnArrowRight or OnArrowLeft, which move the 1-based
 * `pointer` and let SetValues redraw the page.
 */
#include "game/menus/Gallery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/ScreenTransition.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LoadingStep.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {
namespace {

using Pictures = std::shared_ptr<LevelImagesResource>;

// The built-in loader reports a missing picture as an empty entry rather than a failed load; the
// gallery cannot show either.
bool AllLoaded(const Pictures& pictures) {
  if (!pictures || pictures->GetAll().empty()) return false;
  // The empty case is refused above because all_of returns true for an empty list.
  const auto& all = pictures->GetAll();
  return std::all_of(all.begin(), all.end(), [](const auto& picture) { return picture != nullptr; });
}

std::shared_ptr<engine::gfx::Sprite> PlainWhite() {
  auto texture = engine::gfx::Texture::CreateFilled(1, 1, {255, 255, 255, 255}, "white");
  return std::make_shared<engine::gfx::Sprite>(engine::gfx::Sprite::FromTexture(texture, {0.5f, 0.5f}));
}

void ShowText(const engine::Ref<engine::ui::Image>& area, bool shown, const std::string& text) {
  if (!area) return;
  area->gameObject().SetActive(shown);
  if (auto* label = area->gameObject().GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
}

}  // namespace

void Gallery::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "back", back);
  context.Bind(fields, "arrowRight", arrowRight);
  context.Bind(fields, "arrowLeft", arrowLeft);
  context.Bind(fields, "image", image);
  context.Bind(fields, "textArea", textArea);
  context.Bind(fields, "fullTextArea", fullTextArea);
  context.Bind(fields, "directory", directory);
  context.Bind(fields, "task", task);
  context.Bind(fields, "reward", reward);
  context.Bind(fields, "number", number);
  context.Bind(fields, "borderColor", borderColor);
}

void Gallery::Awake() {
  group = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
  // Alpha 0 also serves as a marker: Close reads it to tell whether the gallery was ever visible.
  if (group) group->SetAlpha(0);
}

void Gallery::OnStart(const Category& shown) {
  category = shown;
  // Taken before SetValues first recolours the border: a failed level turns it Negative, and the
  // next solved one needs the original key back.
  if (borderColor) defaultBorderColor = borderColor->key;
  StartCoroutine(Prepare());
}

void Gallery::Update() {
  // Back is tested before `browsable`, so the player can leave while pictures are still loading.
  // The return keeps a closing gallery from paging in the same frame.
  if (engine::ui::KeyScope::BackPressed(gameObject())) {
    Close();
    return;
  }
  if (!browsable) return;
  if (engine::ui::KeyScope::KeyPressed(gameObject(), "right")) OnArrowRight();
  if (engine::ui::KeyScope::KeyPressed(gameObject(), "left")) OnArrowLeft();
}

void Gallery::OnScroll(const engine::ui::PointerEventData& data) {
  if (!browsable) return;
  // The wheel turned towards the player, or a touchpad pushed to the right, goes forward.
  const engine::Vec2 notches = data.scrollDelta;
  // Only the stronger axis counts, and y is negated so that a negative y goes forward. Small steps
  // add up: three events of y = -0.4 give 0.4, 0.8 and 1.2, and only the third turns a page.
  wheelNotches += std::fabs(notches.x) > std::fabs(notches.y) ? notches.x : -notches.y;
  if (std::fabs(wheelNotches) < 1) return;
  const bool forward = wheelNotches > 0;
  // The whole sum is dropped, not just one notch: 1.2 leaves nothing over, and a single event of 3
  // still turns one page.
  wheelNotches = 0;
  if (forward) {
    OnArrowRight();
  } else {
    OnArrowLeft();
  }
}

void Gallery::OnDrag(const engine::ui::PointerEventData& data) {
  if (!browsable || swiped) return;
  const float across = data.position.x - data.pressPosition.x;
  const float along = data.position.y - data.pressPosition.y;
  // Travel is measured from the press point and must be mostly sideways. With across = -130 and
  // along = 50 the next level opens; with 130 and 140 nothing happens, and the drag may still
  // qualify later.
  if (std::fabs(across) <= kSwipeToPage || std::fabs(across) <= std::fabs(along)) return;
  swiped = true;
  // The finger pulls the next level in from the right.
  if (across < 0) {
    OnArrowRight();
  } else {
    OnArrowLeft();
  }
}

void Gallery::OnEndDrag(const engine::ui::PointerEventData&) { swiped = false; }

// The circle sits on the canvas, not in the gallery: it must not outlive a gallery closed while loading.
void Gallery::OnDestroy() {
  if (loadingCircle) engine::World::Current().Destroy(loadingCircle.Get());
  loadingCircle.Reset();
}

void Gallery::Close() {
  // A gallery still loading was never on screen: nothing to fade from.
  if (group && group->alpha() > 0) engine::ui::ScreenTransition::Begin();
  engine::World::Current().Destroy(&gameObject());
}

engine::Task Gallery::Prepare() {
  if (auto circle = Utils::CreateFromPrefab("LoadingCircle")) {
    loadingCircle = engine::Ref<engine::Object>(engine::Templates::Instantiate(*circle, Utils::getRootTransform()));
  }
  const GameController& controller = *GameController::Instance();
  const LoadingStepData data =
      controller.LoadingSettings().getByTypeAndLanguage(LoadingStepType::resources, controller.CurrentLocalization.filename);
  // The number of entries `pool` must hold for loading to count as complete; levels without a
  // picture need none.
  const auto withPictures = static_cast<size_t>(
      std::count_if(category.Levels.begin(), category.Levels.end(), [](const Level& level) { return !level.noImage; }));

  for (const Level& level : category.Levels) {
    if (level.noImage) continue;
    // The loader callback shares ownership of its own copy of the level, so it does not rely on
    // the loop's reference.
    auto bound = std::make_shared<Level>(level);
    LoadingStep<Pictures> step(data, [bound] {
      return GameController::Instance()->ResourcesManager().GetAsync<LevelImagesResource>(*bound, true);
    });
    step.Start();
    // Capturing `step` by reference works because it lives in the coroutine's frame, which is kept
    // across the co_await. The next level's load starts only after this one has ended.
    engine::WaitUntil loaded{[&step] { return step.IsReady() || step.IsError(); }};
    co_await loaded;
    // The first failure stops the loading and leaves `pool` short, which the size check below
    // turns into the error. With three levels to load and the second failing, 1 is compared with
    // 3. A category with no pictures at all compares 0 with 0 and opens.
    if (step.IsError() || !AllLoaded(step.Payload())) break;
    pool[level.index] = step.Payload()->GetAll();
  }

  if (loadingCircle) engine::World::Current().Destroy(loadingCircle.Get());
  loadingCircle.Reset();
  if (pool.size() != withPictures) {
    ShowLoadingError();
    co_return;
  }
  if (directory) directory->SetText(engine::unicode::ToUpper(category.localizedName));
  failedLevels = category.savedData.failedLevels;
  // The arrows get their listeners only here, so they cannot page a gallery that is still loading;
  // they do not test `browsable` themselves.
  if (arrowRight) arrowRight->onClick().AddListener([this] { OnArrowRight(); });
  if (arrowLeft) arrowLeft->onClick().AddListener([this] { OnArrowLeft(); });
  gameObject().SetActive(true);
  if (back) back->onClick().AddListener([this] { Close(); });
  SetValues();
  browsable = true;
  // The transition begins while the gallery is still transparent, and only then does the alpha
  // change; Close likewise begins it before destroying the object.
  engine::ui::ScreenTransition::Begin();
  if (group) group->SetAlpha(1);
}

void Gallery::ShowLoadingError() {
  GameController& controller = *GameController::Instance();
  const std::string& language = controller.CurrentLocalization.filename;
  controller.errorMessage = controller.LoadingSettings().getFileNotFoundMessage(language);
  PopupSettings settings;
  settings.color = ThemeColorEnum::Negative;
  settings.title = controller.LoadingSettings().getErrorPopupTitle(language);
  settings.unableToClose = false;
  if (GenericPopupController* popups = controller.popup()) popups->Open<ErrorPopup>(settings);
  // Alpha is still 0 on this path, so Close destroys the gallery without starting a transition.
  Close();
}

void Gallery::OnArrowRight() {
  // `pointer` runs from 1 to Length() and does not wrap; at either end the call returns without a
  // redraw or a sound.
  if (pointer >= category.Length()) return;
  ++pointer;
  SetValues();
  SoundsController::PlayShared("blup");
}

void Gallery::OnArrowLeft() {
  if (pointer <= 1) return;
  --pointer;
  SetValues();
  SoundsController::PlayShared("blup");
}

void Gallery::SetValues() {
  if (number) number->SetText(std::to_string(pointer));
  // The level is looked up by its index, not by its place in the list, so the list need not be
  // sorted. Without a match only the number changes.
  const auto found = std::find_if(category.Levels.begin(), category.Levels.end(),
                                  [this](const Level& level) { return level.index == pointer; });
  if (found == category.Levels.end()) return;
  const Level& level = *found;
  if (task) task->SetText(engine::unicode::ToUpper(level.rightAnswer));

  const auto failed = std::find_if(failedLevels.begin(), failedLevels.end(),
                                   [this](const FailedLevel& entry) { return entry.orderNumber == pointer; });
  // A level on the failed list shows its stored coins without a plus sign; the others get the
  // border's own colour back and a plus.
  if (failed != failedLevels.end()) {
    if (reward) reward->SetText(std::to_string(failed->coins));
    if (borderColor) borderColor->ChangeColor(ThemeColorEnum::Negative);
  } else {
    if (borderColor) borderColor->ChangeColor(defaultBorderColor);
    // A reward of 0 means the level sets none of its own: with a default of 10 the label reads
    // "+10".
    const int coins = level.reward != 0 ? level.reward : GameController::Instance()->DefaultWinReward();
    if (reward) reward->SetText("+" + std::to_string(coins));
  }

  if (image) image->SetSprite(PictureOf(level));
  const std::string& text = level.imageText;
  // At most one of the two text areas shows: the full one for a level without a picture, the other
  // for text beside a picture. Both calls run on each page so that the previous level's area is
  // hidden.
  ShowText(fullTextArea, !text.empty() && level.noImage, text);
  ShowText(textArea, !text.empty() && !level.noImage, text);
}

std::shared_ptr<engine::gfx::Sprite> Gallery::PictureOf(const Level& level) {
  if (level.noImage) {
    const std::string& background = GameController::Instance()->BackgroundIfWithoutImage();
    if (!background.empty()) {
      if (auto picture = engine::Resources::Load<engine::gfx::Sprite>(background)) return picture;
    }
    return PlainWhite();
  }
  const auto pictures = pool.find(level.index);
  if (pictures == pool.end() || pictures->second.empty()) return nullptr;
  // Exactly four pictures are merged into one sprite; for any other count the first picture stands
  // for the level.
  if (pictures->second.size() == 4) {
    // The lookup inserts an empty entry on the first visit, and the reference lets the next line
    // fill it in place.
    auto& picture = combined[level.index];
    if (!picture) picture = Utils::CombineFourPictures(pictures->second);
    return picture;
  }
  return pictures->second.front();
}

}  // namespace game
