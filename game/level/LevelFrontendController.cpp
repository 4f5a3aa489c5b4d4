/*
 * Runs a level from set-up to win screen. Awake wires the buttons and starts SpawnTask, which
 * waits for LevelStateController, shows the picture, then either hands over to
 * ChoseAnAnswerManager or builds the letter board and answer slots. Two parallel lists, the board
 * letters and the slots in reading order, are passed to Utils for clicks, clearing and hints,
 * while Update polls the slots and compares them with the right answer.
 * LevelStateController::isPaused gates that test and the panels, and the static levelCompleted
 * freezes the answer once solved. Hints take effect first and are charged afterwards through the
 * OnHintUsed event.
 */
#include "game/level/LevelFrontendController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTransition.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/CoinFlights.h"
#include "game/level/HintPopup.h"
#include "game/level/Letter.h"
#include "game/level/LetterField.h"
#include "game/level/LevelStateController.h"
#include "game/menus/ZoomImage.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/modes/FourImagesManager.h"
#include "game/modes/PictureMode.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/MonetizationPopup.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/LevelColor.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

// These statics outlast any one screen. A successful Awake draws a new colour and resets the flag,
// and OnDestroy empties the two events.
engine::gfx::Color LevelFrontendController::levelColor;
bool LevelFrontendController::levelCompleted = false;
engine::Event<Hint, std::any> LevelFrontendController::OnHintUsed;
engine::Event<> LevelFrontendController::OnLevelComplete;

namespace {
// Variants levels have no letter board: SpawnTask builds no letters or slots for them, the hint
// buttons map to another range of hints, and the per-frame answer test is skipped.
bool IsVariantLevel() { return LevelStateController::currentLevel.AnswerType() == AnswerType::Variants; }
}  // namespace

// Fills the references from the scene data. The three icon sprites are given as resource paths,
// and an empty path leaves its pointer null, which ShowGameAction accepts by keeping the icon
// already in the layout.
void LevelFrontendController::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "taskImage", taskImage);
  context.Bind(fields, "taskLevel", taskLevel);
  context.Bind(fields, "task", task);
  context.Bind(fields, "lettersBoard", lettersBoard);
  context.Bind(fields, "lettersFields", lettersFields);
  context.Bind(fields, "lettersFields2Row", lettersFields2Row);
  context.Bind(fields, "letterDeleteButton", letterDeleteButton);
  context.Bind(fields, "letterClearButton", letterClearButton);
  context.Bind(fields, "menuButton", menuButton);
  context.Bind(fields, "hintsButton", hintsButton);
  context.Bind(fields, "topCoinsButton", topCoinsButton);
  context.Bind(fields, "hintsPopup", hintsPopup);
  context.Bind(fields, "menuPopup", menuPopup);
  context.Bind(fields, "winPopup", winPopup);
  context.Bind(fields, "simpleWinPopup", simpleWinPopup);
  context.Bind(fields, "inputActions", inputActions);
  context.Bind(fields, "menuActions", menuActions);
  context.Bind(fields, "coinsActions", coinsActions);
  context.Bind(fields, "topMenu", topMenu);
  context.Bind(fields, "menuAction", menuAction);
  context.Bind(fields, "hintAction", hintAction);
  context.Bind(fields, "coinsAction", coinsAction);
  context.Bind(fields, "textArea", textArea);
  context.Bind(fields, "fullTextArea", fullTextArea);
  context.Bind(fields, "gameActions", gameActions);
  context.Bind(fields, "gameAction", gameAction);
  context.Bind(fields, "gameActionIcon", gameActionIcon);
  context.Bind(fields, "actionPrice", actionPrice);
  if (const std::string path = engine::fields::String(fields, "aimBtn"); !path.empty()) {
    aimBtn = engine::Resources::Load<engine::gfx::Sprite>(path);
  }
  if (const std::string path = engine::fields::String(fields, "pixelateBtn"); !path.empty()) {
    pixelateBtn = engine::Resources::Load<engine::gfx::Sprite>(path);
  }
  if (const std::string path = engine::fields::String(fields, "erasureBtn"); !path.empty()) {
    erasureBtn = engine::Resources::Load<engine::gfx::Sprite>(path);
  }
}

// Either early return leaves the screen inert: no button is wired and SpawnTask never starts, so
// the slot list stays empty and the answer test in Update returns at once.
void LevelFrontendController::Awake() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSettingsReady()) {
    engine::log::Error("You should start the game from 'StartMenu' scene. Or some references are broken");
    return;
  }
  if (controller->UseSimpleMenu()) ActivateSimpleMenu(true);
  letterPrefab = Utils::CreateFromPrefab("Letter");
  letterFieldPrefab = Utils::CreateFromPrefab("LetterField");
  // The flag is static and is still true after a solved level. Without this reset the delete and
  // clear buttons and the taps on slots would be ignored on the next one.
  levelCompleted = false;
  const auto& colors = controller->LevelColors();
  if (colors.empty()) {
    // A screen without level colours cannot be set up; stop here rather than take the game down.
    engine::log::Error("LevelColors not specified");
    return;
  }
  // The animator that brings the picture in sits on the picture's parent, not on the picture
  // itself. When it is absent, Start does nothing and IsImageReady stays false.
  if (taskImage && taskImage->gameObject().parent()) {
    imageAnimator = taskImage->gameObject().parent()->GetComponent<engine::Animator>();
  }
  // This relies on Range leaving out its upper bound: with three colours the call is Range(0, 3)
  // and the index must be 0, 1 or 2. The empty list was turned away above, as it has no valid
  // index.
  levelColor = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
  SubscribeForEvents();
  Utils::SetCoinsText();
  if (taskLevel) taskLevel->SetText(std::to_string(controller->CurrentCategory.currentLevel.index));
  // The level state may not be ready yet, so the rest of the set-up runs as a coroutine that waits
  // for it.
  StartCoroutine(SpawnTask());
}

void LevelFrontendController::Start() {
  // The picture's state machine takes its parameters once it is enabled, which is after this
  // screen's own creation.
  GameController* controller = GameController::Instance();
  // Awake's settings test is repeated because Start can still run after Awake has given up early.
  if (!imageAnimator || !controller || !controller->IsSettingsReady()) return;
  if (controller->DisablePictureMoveInWithHand() || controller->CurrentCategory.currentLevel.noImage) {
    imageAnimator->SetBool("withBorder", true);
  } else {
    imageAnimator->SetBool("withHand", true);
  }
}

// The hint popup event belongs to another class, so only this screen's own subscription is removed
// from it. The two events declared here are emptied completely, so anyone else listening to them
// has to subscribe again for the next screen.
void LevelFrontendController::OnDestroy() {
  HintPopup::OnHintPopupClicked.Unsubscribe(hintPopupToken);
  OnHintUsed.Clear();
  OnLevelComplete.Clear();
}

// A normalized time above 1 means the current state has played through once. The transition test
// rules out the moment when the animator is already blending into another state.
bool LevelFrontendController::IsImageReady() const {
  return imageAnimator && imageAnimator->GetCurrentStateNormalizedTime() > 1 && !imageAnimator->IsInTransition();
}

// The test uses activeInHierarchy, so a hints button whose parent is hidden also gives way to the
// simple menu's one. The result is null when neither control is available.
engine::Object* LevelFrontendController::VisibleHintsButton() const {
  if (hintsButton && hintsButton->gameObject().activeInHierarchy()) return &hintsButton->gameObject();
  return hintAction ? &hintAction->gameObject() : nullptr;
}

// For example, a picture 800 canvas units wide that stands for 8 world units gives 100. A missing
// or zero-width picture gives 1, so callers can multiply or divide by the result.
float LevelFrontendController::WorldUnit() const {
  const float pictureWidth = taskImage ? taskImage->gameObject().rect().size().x : 0;
  return pictureWidth > 0 ? pictureWidth / Utils::PictureWorldWidth() : 1.0f;
}

void LevelFrontendController::SubscribeForEvents() {
  GameController* controller = GameController::Instance();
  hintPopupToken = HintPopup::OnHintPopupClicked.Subscribe([this](HintPopup* popup) { AddButtonsListeneres(popup); });
  // A missing button is logged and skipped, so one broken reference does not stop the remaining
  // buttons from being wired.
  auto bind = [](const engine::Ref<engine::ui::Button>& button, const char* name, std::function<void()> action) {
    if (!button) {
      engine::log::Error(std::string("There is no reference to ") + name);
      return;
    }
    button->onClick().AddListener(std::move(action));
  };
  // A solved answer stays as it is while its tiles bounce.
  bind(letterDeleteButton, "letterDeleteButton", [this] {
    if (!levelCompleted) Utils::ClearField(letterFieldsList);
  });
  bind(letterClearButton, "letterClearButton", [this] { ClearAll(); });
  bind(hintsButton, "hintsButton", [this] { ShowHints(); });
  bind(menuButton, "menuButton", [this] { ShowMenu(); });
  bind(topCoinsButton, "topCoinsButton", [this] { OpenCoinsPopup(); });
  // Coins are taken here and not in UseHint, so whatever raises OnHintUsed is charged the same
  // way. The captured controller is compared with the current instance first, so that a handler
  // outliving its controller does not use a stale pointer.
  OnHintUsed.Subscribe([controller](Hint hint, const std::any& obj) {
    if (controller != GameController::Instance()) return;
    controller->SpendCoins(hint, obj);
    coin_flights::Spend(LevelStateController::GetHintPrice(hint));
  });
}

// Opening is refused while play is paused. The transition is begun before the panel is activated,
// and ShowMenu keeps the same order.
void LevelFrontendController::ShowHints() {
  if (LevelStateController::isPaused || !hintsPopup) return;
  engine::ui::ScreenTransition::Begin();
  hintsPopup->SetActive(true);
}

void LevelFrontendController::ShowMenu() {
  if (LevelStateController::isPaused || !menuPopup) return;
  engine::ui::ScreenTransition::Begin();
  menuPopup->SetActive(true);
}

// Besides Awake, outside code can call this too. Each call with taskShift moves the task up by
// another TASK_SHIFT: from y = 100 it goes to 125, then to 150. Pass false when the task is
// already in place.
void LevelFrontendController::ActivateSimpleMenu(bool taskShift) {
  if (topMenu) topMenu->SetActive(false);
  if (menuActions) menuActions->SetActive(true);
  if (coinsActions) coinsActions->SetActive(true);
  // The simplified menu brings its own hints button; one is enough.
  if (hintsButton && hintAction) hintsButton->gameObject().SetActive(false);
  Utils::SetCoinsText();
  if (taskShift && task) {
    const engine::Vec2 position = task->rect().anchoredPosition();
    task->rect().SetAnchoredPosition({position.x, position.y + TASK_SHIFT});
  }
  // Listeners are removed before one is added, here and for the next two buttons, so that calling
  // this again does not make a single press act twice. Handlers added by other code are dropped as
  // well.
  if (coinsAction) {
    coinsAction->onClick().RemoveAllListeners();
    coinsAction->onClick().AddListener([this] { OpenCoinsPopup(); });
  }
  if (hintAction) {
    hintAction->onClick().RemoveAllListeners();
    hintAction->onClick().AddListener([this] { ShowHints(); });
  }
  if (menuAction) {
    menuAction->onClick().RemoveAllListeners();
    menuAction->onClick().AddListener([this] { ShowMenu(); });
  }
}

// Runs when the hint popup raises its event, and ties each button to a hint by its position in the
// list. While needRestart is set the buttons get no handler.
void LevelFrontendController::AddButtonsListeneres(HintPopup* popup) {
  if (HintPopup::needRestart) return;
  const bool variants = IsVariantLevel();
  for (size_t i = 0; i < popup->buttons.size(); ++i) {
    engine::ui::Button* button = popup->buttons[i].Get();
    if (!button) continue;
    // The button order must follow the order of the Hint values. On a variants level the values
    // start at 6, so the third button (i = 2) gives Hint 8, and on a letters level it gives Hint
    // 2. An empty entry is skipped but still uses up its position.
    const auto hint = static_cast<Hint>(variants ? 6 + static_cast<int>(i) : static_cast<int>(i));
    button->onClick().AddListener([this, hint] { UseHint(hint); });
  }
}

// The order matters: refuse a useless purchase, check the coins, apply the effect, raise the event
// that charges for it, then close the panel. Both refusals return before anything has changed.
void LevelFrontendController::UseHint(Hint hint) {
  auto& wrong = ChoseAnAnswerManager::wrongAnswers;
  const bool removal = hint == Hint::one_option || hint == Hint::two_options;
  // With no wrong answer left to remove nothing is bought, and the panel stays open.
  if (removal && std::none_of(wrong.begin(), wrong.end(), [](const auto& button) { return bool(button); })) return;
  if (!Utils::EnoughCoinsForHint(hint)) return;
  auto& cells = LevelStateController::rightAnswerList;
  // Carries what a removal hint took away to the OnHintUsed subscribers. For the other hints it
  // stays empty, so a subscriber must check it before casting.
  std::any obj;
  switch (hint) {
    case Hint::one_letter: Utils::RevealOneLetter(letterFieldsList, letterList, cells); break;
    case Hint::excess: Utils::RemoveWrongLetters(letterFieldsList, letterList, cells); break;
    case Hint::complete: Utils::SolveTask(letterFieldsList, letterList, cells); break;
    case Hint::one_option: obj = Utils::RemoveOneWrongAnswer(wrong); break;
    case Hint::two_options: obj = Utils::RemoveTwoWrongAnswers(wrong); break;
    case Hint::chance:
      Utils::ChanseToMistake(ChoseAnAnswerManager::animators, true);
      SoundsController::PlayShared("delete");
      break;
    default: break;
  }
  HintEvent(hint, obj);
  if (hintsPopup) hintsPopup->SetActive(false);
}

// Static, so a hint can be reported without a pointer to the screen. Raising the event is also
// what triggers the payment.
void LevelFrontendController::HintEvent(Hint hint, const std::any& obj) { OnHintUsed(hint, obj); }

void LevelFrontendController::OpenCoinsPopup() {
  SoundsController::PlayShared("menus");
  GameController* controller = GameController::Instance();
  if (controller && controller->popup()) controller->popup()->Open<MonetizationPopup>(ThemeColorEnum::Decorative);
}

void LevelFrontendController::ClearAll() {
  if (!levelCompleted) Utils::ClearAll(letterFieldsList);
}

// IsSharing is a one-time request. It is cleared before the capture starts because Update comes
// here every frame and would otherwise start another capture each time. Pausing keeps the answer
// test and the panels from acting meanwhile, and the coroutine runs on the game controller, not on
// this screen.
void LevelFrontendController::CheckForSharing() {
  GameController* controller = GameController::Instance();
  if (!controller || !controller->IsSharing) return;
  LevelStateController::isPaused = true;
  controller->IsSharing = false;
  controller->StartCoroutine(Utils::Share());
}

engine::Task LevelFrontendController::SpawnTask() {
  while (!LevelStateController::IsLevelReady()) co_yield nullptr;
  GameController& controller = *GameController::Instance();
  // A non-empty twoLineRightAnswer selects the two-row container. CreateLetterFields and
  // ShakeAnswer make the same choice from the same string, so the three must stay in step. For
  // right-to-left words the grid itself fills from the upper right corner.
  if (!LevelStateController::twoLineRightAnswer.empty() && lettersFields && lettersFields2Row) {
    lettersFields->SetActive(false);
    lettersFields2Row->SetActive(true);
    if (controller.RightToLeftWords()) {
      if (auto* grid = lettersFields2Row->GetComponent<engine::ui::GridLayoutGroup>()) {
        grid->SetStartCorner(engine::ui::GridLayoutGroup::Corner::UpperRight);
      }
    }
  }
  ShowPicture();
  const Level& level = LevelStateController::currentLevel;
  const std::string& text = LevelStateController::imageText;
  // At most one area is shown: the full one when the level has no picture, the small one when it
  // has. Empty text hides both.
  if (fullTextArea) fullTextArea->SetActive(level.noImage && !text.empty());
  if (textArea) textArea->SetActive(!level.noImage && !text.empty());
  for (const auto& area : {fullTextArea, textArea}) {
    if (!area) continue;
    if (auto* label = area->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(text);
  }
  // A copy, so the progress restored below is the one saved when the level was opened, even if the
  // category data changes while the board appears.
  const LevelInfo saved = controller.CurrentCategory.savedData;
  InitializeGameType(saved, level.gameType);
  if (IsVariantLevel()) {
    if (inputActions) inputActions->SetActive(false);
    auto* variants = taskImage ? taskImage->GetComponent<ChoseAnAnswerManager>() : nullptr;
    if (variants) {
      variants->Initialize(saved);
    } else {
      engine::log::Error("There is no reference to ChoseAnAnswerManager");
      // Nothing will start play on this level, so the menu must stay reachable.
      LevelStateController::isPaused = false;
    }
  } else {
    // Both lists must be filled before SpawnLetters starts, because it fades in the slots and
    // replays saved hints on the letters and slots together.
    letterList = CreateLetterList(LevelStateController::fullList);
    letterFieldsList = CreateLetterFields(LevelStateController::rightAnswerList);
    StartCoroutine(SpawnLetters(letterList, saved));
  }
  SoundsController::PlayShared("start");
}

// Levels marked noImage and levels whose picture is missing both end at the shared background. A
// four-picture level leaves early with the sprite untouched, since InitializeGameType lays out its
// pictures.
void LevelFrontendController::ShowPicture() {
  if (!taskImage) return;
  GameController& controller = *GameController::Instance();
  const Level& level = LevelStateController::currentLevel;
  if (!level.noImage) {
    if (level.gameType == GameMode::FourImages) return;
    // A missing picture was logged by the loader; the level is still played, on the no-image background.
    if (auto picture = controller.ResourcesManager().Get<LevelImagesResource>(level)->GetFirst()) {
      taskImage->SetSprite(picture);
      return;
    }
  }
  std::shared_ptr<engine::gfx::Sprite> background;
  if (!controller.BackgroundIfWithoutImage().empty()) {
    background = engine::Resources::Load<engine::gfx::Sprite>(controller.BackgroundIfWithoutImage());
  }
  taskImage->SetSprite(background);
  if (!background) taskImage->SetColor(engine::gfx::Color::White());
}

// Turns on the extra behaviour of the level's picture mode. The default mode needs none, and
// without a picture there is nothing to attach it to.
void LevelFrontendController::InitializeGameType(const LevelInfo& data, GameMode type) {
  if (type == GameMode::Default || !taskImage) return;
  if (type == GameMode::FourImages) {
    // The card shows the level colour between the four pictures; it has no picture of its own to zoom.
    engine::Object& area = taskImage->gameObject();
    area.AddComponent<LevelColor>()->applyTransparency = 0.6f;
    if (auto* areaGrid = area.GetComponent<engine::ui::GridLayoutGroup>()) areaGrid->SetEnabled(false);
    if (auto* zoom = area.GetComponent<ImageToZoom>()) zoom->SetEnabled(false);
    const Level& level = LevelStateController::currentLevel;
    FourImagesManager::Show(area, GameController::Instance()->ResourcesManager().Get<LevelImagesResource>(level)->GetAll());
    return;
  }
  // The layout carries its modes as components on the picture, and the one whose Mode() equals the
  // level's type is used. If two matched, the later one would win.
  PictureMode* mode = nullptr;
  for (PictureMode* candidate : taskImage->gameObject().GetComponents<PictureMode>()) {
    if (candidate->Mode() == type) mode = candidate;
  }
  if (!mode) {
    // Content of a mode this layout does not carry: the level is still played, on the plain picture.
    engine::log::Warning("The level screen has no game mode " + std::to_string(static_cast<int>(type)) +
                         "; showing the plain picture");
    return;
  }
  // A press on an erasure picture scratches, and a zoomed planks picture would show without its planks.
  if (type == GameMode::Erasure || type == GameMode::Planks) {
    if (auto* zoom = taskImage->GetComponent<ImageToZoom>()) zoom->SetEnabled(false);
  }
  if (type == GameMode::Pixel) ShowGameAction(pixelateBtn);
  if (type == GameMode::Erasure) ShowGameAction(erasureBtn);
  if (type == GameMode::Planks && !GameController::Instance()->DisableAiming()) ShowGameAction(aimBtn);
  // By now the action button and its icon are in place, and the mode is enabled before OnStart
  // hands it the saved progress.
  mode->SetEnabled(true);
  mode->OnStart(data);
}

// The action is shown even when no icon was configured; the button then keeps the image it already
// has.
void LevelFrontendController::ShowGameAction(const std::shared_ptr<engine::gfx::Sprite>& icon) {
  if (gameActions) gameActions->SetActive(true);
  if (!gameActionIcon || !icon) return;
  if (auto* image = gameActionIcon->GetComponent<engine::ui::Image>()) image->SetSprite(icon);
}

// Letters are created hidden, in the order of arr, and SpawnLetters reveals them one by one. They
// are shown in upper case, which is why the answer test converts them back to lower case.
std::vector<Letter*> LevelFrontendController::CreateLetterList(const std::vector<char32_t>& arr) {
  std::vector<Letter*> letters;
  if (!letterPrefab || !lettersBoard) return letters;
  for (char32_t character : arr) {
    engine::Object* object = engine::Templates::Instantiate(*letterPrefab, lettersBoard.Get());
    auto* letter = object ? object->GetComponent<Letter>() : nullptr;
    if (!letter) continue;
    letter->SetText(engine::unicode::Encode(engine::unicode::ToUpper(character)));
    letter->SetShown(false);
    // The handler reads the letterFieldsList member at the time of the click, so it works although
    // the slots are created after the letters.
    letter->Clicked.Subscribe([this](Letter* clicked) { Utils::LetterClick(clicked, letterFieldsList); });
    letters.push_back(letter);
  }
  return letters;
}

// Returns only the slots that take a letter. For the cells of "ab cd" five objects are created,
// but four fields are returned, in reading order.
std::vector<LetterField*> LevelFrontendController::CreateLetterFields(const std::vector<char32_t>& arr) {
  std::vector<LetterField*> fields;
  engine::Object* parent = LevelStateController::twoLineRightAnswer.empty() ? lettersFields.Get() : lettersFields2Row.Get();
  if (!letterFieldPrefab || !parent) return fields;
  std::vector<engine::Object*> created;
  for (char32_t cell : arr) {
    engine::Object* object = engine::Templates::Instantiate(*letterFieldPrefab, parent);
    auto* field = object ? object->GetComponent<LetterField>() : nullptr;
    if (!field) continue;
    created.push_back(object);
    // A blank keeps its object so that the gap takes up a place in the layout, but its image is
    // switched off and it stays out of the list. An empty slot in the list would keep the answer
    // from ever counting as complete.
    if (cell == U' ' || cell == U'_') {
      if (auto* image = object->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
      continue;
    }
    auto* button = object->GetComponent<engine::ui::Button>();
    if (!button) button = object->AddComponent<engine::ui::Button>();
    button->SetTransition(engine::ui::Button::Transition::None);
    button->onClick().AddListener([field] {
      if (!levelCompleted) Utils::Clear(field);
    });
    fields.push_back(field);
  }
  GameController& controller = *GameController::Instance();
  // Moving each object to the front in turn reverses the row: A, then B A, then C B A. Only the
  // display order changes; the returned list keeps reading order, so the comparison with the
  // answer still holds. Answers above the length limit are not reversed here.
  if (controller.RightToLeftWords() && static_cast<int>(arr.size()) <= controller.AddSecondLineAfterXLetters()) {
    for (engine::Object* object : created) object->SetAsFirstSibling();
  }
  return fields;
}

// The parameters are taken by value because the coroutine outlives the call that starts it. With
// 12 letters the waits add up to about 0.76 seconds: 12 times 0.03, then 0.4.
engine::Task LevelFrontendController::SpawnLetters(std::vector<Letter*> letters, LevelInfo data) {
  for (LetterField* field : letterFieldsList) {
    if (auto* animator = field->GetComponent<engine::Animator>(); animator && animator->HasState("fade")) {
      animator->Play("fade", 0);
    }
  }
  for (Letter* letter : letters) {
    letter->SetShown(true);
    letter->PlayFade(true);
    co_await engine::WaitForSeconds{0.03f};
  }
  co_await engine::WaitForSeconds{0.4f};
  // Progress saved earlier is replayed with one reveal per opened letter. HintEvent is not raised
  // here, so the hints already paid for are not charged a second time.
  for (int i = 0; i < data.lettersOppened; ++i) {
    Utils::RevealLetter(letterFieldsList, letterList, LevelStateController::rightAnswerList);
  }
  if (data.isLettersRemoved) {
    Utils::RemoveWrongLetters(letterFieldsList, letterList, LevelStateController::rightAnswerList);
  }
  // Must come last. Until then the answer test returns at once and typed keys wait in their queue,
  // so nothing interferes with the letters being restored.
  LevelStateController::isPaused = false;
}

// Sharing is handled first, so a capture that starts in this frame has already paused the game
// when the answer is tested.
void LevelFrontendController::Update() {
  // The share button only asks for a capture; it is taken once the hints panel is off the screen.
  if (!hintsPopup || !hintsPopup->activeSelf()) CheckForSharing();
  CheckForRightAnswer();
}

// There is no event for a completed answer, so the slots are polled. shouldFireWrongAnswer limits
// the shake to one per filling: an empty slot arms it, and the first full but wrong check uses it
// up. The player has to empty a slot before another shake can come.
void LevelFrontendController::CheckForRightAnswer() {
  if (LevelStateController::isPaused || IsVariantLevel() || letterFieldsList.empty()) return;
  for (LetterField* field : letterFieldsList) {
    if (field->Text().empty()) {
      shouldFireWrongAnswer = true;
      return;
    }
  }
  currentAnswer.clear();
  // The slots hold upper-case letters and no blanks, so the text is lowered and compared with the
  // answer without spaces: slots filled with N, E, W, Y, O, R, K give "newyork".
  for (LetterField* field : letterFieldsList) currentAnswer += engine::unicode::ToLower(field->Text());
  if (currentAnswer == LevelStateController::rightAnswerNoSpaces) {
    StartCoroutine(LevelCompleted(kAnswerBounceSeconds));
    StartCoroutine(BounceAnswer());
    return;
  }
  LevelStateController::TryToEducate(LocalizationItemType::education_hints, VisibleHintsButton());
  currentAnswer.clear();
  if (!shouldFireWrongAnswer) return;
  shouldFireWrongAnswer = false;
  ShakeAnswer();
}

// The row's own shake is optional and skipped if its animator lacks that state. The slots'
// reaction and the sound happen either way.
void LevelFrontendController::ShakeAnswer() {
  engine::Object* row = LevelStateController::twoLineRightAnswer.empty() ? lettersFields.Get() : lettersFields2Row.Get();
  if (row) {
    if (auto* animator = row->GetComponent<engine::Animator>(); animator && animator->HasState("lettersFieldShake")) {
      animator->Play("lettersFieldShake", 0);
    }
  }
  for (LetterField* field : letterFieldsList) field->OnWrongAnswer();
  SoundsController::PlayShared("wrong");
}

engine::Task LevelFrontendController::BounceAnswer() {
  // The last tile starts in time to finish its own bounce by the end.
  const std::vector<LetterField*> tiles = letterFieldsList;
  float tileSeconds = 0;
  if (auto* animator = tiles.empty() ? nullptr : tiles.front()->GetComponent<engine::Animator>();
      animator && animator->HasState("letterRight")) {
    const auto& states = animator->controller()->states;
    tileSeconds = states[animator->controller()->FindState("letterRight")].clip.duration;
  }
  const float spare = std::max(0.0f, kAnswerBounceSeconds - tileSeconds);
  // With four tiles and a 0.2 second clip, spare is 0.3 and step is 0.1, so the tiles start at 0,
  // 0.1, 0.2 and 0.3 and the last ends at 0.5. A clip longer than the whole time gives a step of
  // 0, and a single tile avoids the division by zero.
  const float step = tiles.size() > 1 ? spare / static_cast<float>(tiles.size() - 1) : 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (i > 0) co_await engine::WaitForSeconds{step};
    tiles[i]->OnRightAnswer();
  }
}

// The flag is raised before the event, so subscribers already see the level as completed and the
// answer can no longer be cleared during the bounce.
engine::Task LevelFrontendController::LevelCompleted(float seconds) {
  levelCompleted = true;
  OnLevelComplete();
  co_await engine::WaitForSeconds{seconds};
  co_await engine::WaitForEndOfFrame{};
  GameController& controller = *GameController::Instance();
  // WithoutWinPopup takes precedence over SimplifiedWinPopup. With no popup to wait for, the
  // sounds are stopped and Utils::OnLevelComplete is called straight from here.
  if (controller.WithoutWinPopup()) {
    if (SoundsController* sounds = SoundsController::instance()) sounds->StopAllSounds();
    Utils::OnLevelComplete();
  } else if (controller.SimplifiedWinPopup()) {
    if (simpleWinPopup) simpleWinPopup->SetActive(true);
  } else if (winPopup) {
    winPopup->SetActive(true);
  }
}

}  // namespace game
