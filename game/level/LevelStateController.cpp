/*
 * Prepares a level from the category the GameController has current, then records what happens in
 * it until it is solved or left. Awake subscribes to the level's events and calls Initialize,
 * which copies the level and its progress record into the statics, derives the answer cells, the
 * letter pool and the hint prices, and starts the adverts and popups. From then on hint events
 * change infoTosave through SetLevelState, and level completion moves it on through
 * SetNewGameState. Saving means raising OnDataSave with that record; storing it is left to the
 * subscribers. The preparing steps read each other's statics, so their order matters.
 */
#include "game/level/LevelStateController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/level/HintPopup.h"
#include "game/level/LevelFrontendController.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/modes/ErasureManager.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/RatePopup.h"
#include "game/popups/SuggetGPGamesPopup.h"
#include "game/services/Education.h"
#include "game/services/StoreAddress.h"
#include "game/services/Utils.h"

namespace game {

std::string LevelStateController::rightAnswer;
std::string LevelStateController::rightAnswerNoSpaces;
std::string LevelStateController::twoLineRightAnswer;
std::string LevelStateController::imageText;
std::string LevelStateController::imageDescription;
int LevelStateController::completeLvlCoins = 0;
bool LevelStateController::isPaused = true;
std::vector<char32_t> LevelStateController::rightAnswerList;
std::vector<char32_t> LevelStateController::fullList;
std::map<Hint, int> LevelStateController::hintsCost;
LevelInfo LevelStateController::infoTosave;
engine::Event<LevelInfo> LevelStateController::OnDataSave;
Level LevelStateController::currentLevel;
bool LevelStateController::isLevelReady = false;
engine::Ref<Education> LevelStateController::educ;

// The statics outlive a level, so the gate and the ready flag are reset before anything else runs.
// frontendController has to be looked up before Initialize, because the PrepareAds coroutine
// started there waits on it.
void LevelStateController::Awake() {
  isPaused = true;
  isLevelReady = false;
  hintPopupToken = HintPopup::OnHintPopupClicked.Subscribe([this](HintPopup* popup) { ProvideHintsCost(popup); });
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  hintUsedToken = LevelFrontendController::OnHintUsed.Subscribe(
      [this](Hint hint, const std::any& data) { SetLevelState(hint, data); });
  // A wrong choice arrives with the same arguments as a used hint and goes through the same
  // SetLevelState, so it is also recorded and saved at the end of the frame.
  mistakeToken = ChoseAnAnswerManager::mistakeHappend.Subscribe(
      [this](Hint hint, const std::any& data) { SetLevelState(hint, data); });
  levelCompleteToken = LevelFrontendController::OnLevelComplete.Subscribe([] { SetNewGameState(); });
  Initialize();
}

// The hint handlers capture this, so they must be unsubscribed before the object is gone. The save
// does not wait for LateUpdate, which also keeps a hint recorded in this very frame.
void LevelStateController::OnDestroy() {
  HintPopup::OnHintPopupClicked.Unsubscribe(hintPopupToken);
  LevelFrontendController::OnHintUsed.Unsubscribe(hintUsedToken);
  LevelFrontendController::OnLevelComplete.Unsubscribe(levelCompleteToken);
  ChoseAnAnswerManager::mistakeHappend.Unsubscribe(mistakeToken);
  SaveCurrentGameState();
  // The erasure mask follows every save of the visit, this last one included.
  ErasureManager::UnSub();
}

// Several hints recorded in one frame lead to a single save here.
void LevelStateController::LateUpdate() {
  if (!saveDue) return;
  saveDue = false;
  SaveCurrentGameState();
}

// The argument is ignored, so progress is saved on resuming as well as on pausing.
void LevelStateController::OnApplicationPause(bool) { SaveCurrentGameState(); }
void LevelStateController::OnApplicationQuit() { SaveCurrentGameState(); }

void LevelStateController::Initialize() {
  GameController* controller = GameController::Instance();
  // Cleared up front because PrepareAnswer, which sets it, is not reached without a ready
  // controller, and the rows of the previous level would otherwise remain.
  twoLineRightAnswer.clear();
  if (controller) {
    currentLevel = controller->CurrentCategory.currentLevel;
    infoTosave = controller->CurrentCategory.savedData;
  }
  try {
    // Thrown only to reach the handler below, so that a missing controller and an exception out of
    // PrepareAnswer end in the same log line instead of leaving Awake.
    if (!controller || !controller->IsSettingsReady()) throw std::runtime_error("no game controller");
    PrepareAnswer();
  } catch (const std::exception&) {
    engine::log::Error("Start the game from 'StartMenu' scene. Or some references are broken");
  }
  if (controller && controller->IsSettingsReady() && controller->GameSettings().enableEducation) {
    educ = gameObject().AddComponent<Education>();
  }
  // Set even when the preparation failed: readiness means that Initialize has got this far, not
  // that there is an answer.
  isLevelReady = true;
  if (!controller || !controller->IsSettingsReady()) return;
  // This coroutine is started on the controller, while PrepareAds is started on this component.
  controller->StartCoroutine(controller->prepareNextLevelData());
  StartCoroutine(PrepareAds());
  SuggestPopups();
}

engine::Task LevelStateController::PrepareAds() {
  // Without a frontend controller in the scene the condition stays false, and nothing below is
  // arranged.
  engine::WaitUntil imageReady{[this] { return frontendController && frontendController->IsImageReady(); }};
  co_await imageReady;
  GameController* controller = GameController::Instance();
  AdsController* ads = controller ? controller->ads.Get() : nullptr;
  if (!ads || !controller->AnyAds() || !controller->IsAdsAllowed()) {
    // An interstitial arranged by an earlier level is not due once adverts are off.
    if (controller) controller->shouldShowInterstitial = false;
    co_return;
  }
  ads->UpdateVendor();
  const int index = currentLevel.index;
  // An interval of 0 or less switches the interstitial off and also keeps the modulo away from a
  // zero divisor. With an interval of 3, levels 0, 3 and 6 are due. The banner below follows the
  // same rule with its own interval.
  const int interstitialEvery = controller->ShowAdAfterLevel();
  controller->shouldShowInterstitial = interstitialEvery > 0 && index % interstitialEvery == 0;
  if (controller->shouldShowInterstitial) ads->PrepareInterstitial();
  const int bannerEvery = controller->BannerEachLevel();
  if (controller->IsBanner() && bannerEvery > 0 && index % bannerEvery == 0) {
    // A banner that comes in after the player has left this level has no screen to sit on, and
    // one that comes in after the level was solved would cover the win screen's buttons.
    const engine::Ref<LevelStateController> level(this);
    ads->PrepareBanner([level](bool loaded) {
      // The answer may come much later, so the controller and its adverts are looked up again
      // instead of being captured, and the level is held by a Ref that can be tested.
      GameController* game = GameController::Instance();
      if (!loaded || !level || LevelFrontendController::levelCompleted || !game || !game->ads) return;
      game->ads->ShowBanner([](bool shown) {
        auto* layout = engine::World::Current().FindObjectOfType<GameSceneCanvasBehavior>();
        if (shown && layout) layout->ReduceSizeForBanner();
      });
    });
  }
  ads->PrepareRewarded();
}

// The order counts. NoSpaces and GetSecondLine need the lower-cased answer,
// PrepareSingleChoiceModeState needs completeLvlCoins, PrepareInputModeState needs the price of
// Hint::complete and the length of rightAnswerNoSpaces, and CreateListOfLetters reads all three
// forms of the answer.
void LevelStateController::PrepareAnswer() {
  GameController& controller = *GameController::Instance();
  rightAnswer = engine::unicode::ToLower(currentLevel.rightAnswer);
  twoLineRightAnswer = GetSecondLine(rightAnswer);
  rightAnswerNoSpaces = NoSpaces(rightAnswer, controller.RightToLeftWords());
  imageText = currentLevel.imageText;
  imageDescription = currentLevel.imageDescription;
  completeLvlCoins = currentLevel.reward;
  hintsCost[Hint::complete] = controller.SolveTaskCost();
  hintsCost[Hint::pixelate] = controller.PixelateCost();
  hintsCost[Hint::plank] = controller.PlankCost();
  hintsCost[Hint::erasure] = controller.ErasureCost();
  // A bet saved on an earlier visit is applied again, since completeLvlCoins has just been set
  // back to the plain reward.
  if (controller.UseBets() && infoTosave.levelBet != 0) PrepareSingleChoiceModeState(infoTosave.levelBet);
  PrepareInputModeState();
  fullList = CreateListOfLetters(controller.RandomLetters.value_or(std::vector<char32_t>{}));
  // The pool comes back with the answer's letters in front, in order, so it has to be mixed.
  // rightAnswerList keeps its order for the reveal hints.
  Utils::Shuffle(fullList);
}

// Works on whole characters instead of bytes, so that reversing cannot tear a multi-byte letter
// apart.
std::string LevelStateController::NoSpaces(const std::string& answer, bool rightToLeftWords) {
  std::u32string letters = engine::unicode::Decode(answer);
  letters.erase(std::remove(letters.begin(), letters.end(), U' '), letters.end());
  if (rightToLeftWords) std::reverse(letters.begin(), letters.end());
  return engine::unicode::Encode(letters);
}

// Zero is handled apart because a modulo by zero is undefined. A divisor of 5 gives 0, 5, 10;
// index 0 is due for every divisor.
bool LevelStateController::IsDueAtLevel(int index, int divisor) {
  if (divisor == 0) return index == 0;
  return index % divisor == 0;
}

void LevelStateController::SuggestPopups() {
  GameController& controller = *GameController::Instance();
  // Never ask for a rating that would send the player to a placeholder store page.
  const bool rateDue = controller.IsRatePopupNeeded() && !IsPlaceholderAddress(GameController::AppUrl()) &&
                       engine::Preferences::GetInt("rate", 0) == 0 &&
                       IsDueAtLevel(currentLevel.index, controller.AfterEeachLevel());
  const bool signInDue = controller.GooglePlaySaves() && !controller.InstaLoginGpGames() &&
                         engine::Preferences::GetInt("gpgames", 0) == 0 &&
                         IsDueAtLevel(currentLevel.index, controller.SuggestToLoginToGPGamesAfterLevel());
  OpenSuggestedPopups(rateDue, signInDue);
}

void LevelStateController::OpenSuggestedPopups(bool rateDue, bool signInDue) {
  GenericPopupController* popups = GameController::Instance()->popup();
  if (!popups) return;
  if (rateDue) {
    popups->Open<RatePopup>(ThemeColorEnum::Positive);
    if (signInDue) popups->EnqueuePopup<SuggetGPGamesPopup>(ThemeColorEnum::Primary);
  } else if (signInDue) {
    popups->Open<SuggetGPGamesPopup>(ThemeColorEnum::Primary);
  }
}

std::string LevelStateController::GetSecondLine(const std::string& answer) {
  GameController* controller = GameController::Instance();
  return GetSecondLine(answer, controller ? controller->AddSecondLineAfterXLetters() : 0);
}

// Fills the second row from the last word backwards while it fits the limit, then gives the rest
// to the first row. "the red fox" with a limit of 7 takes "fox", then "red_fox" (7), and breaks at
// "the", which gives "__the__red_fox". An answer of one word, or one no longer than the limit,
// returns "".
std::string LevelStateController::GetSecondLine(const std::string& answer, int maxRowLength) {
  const std::u32string text = engine::unicode::Decode(answer);
  std::vector<std::u32string> words(1);
  for (char32_t c : text) {
    if (c == U' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  if (words.size() < 2) return "";
  // A negative limit would turn into a huge size_t, so it is raised to 0 first.
  const auto limit = static_cast<size_t>(std::max(maxRowLength, 0));
  if (text.size() <= limit) return "";

  auto join = [&words](size_t count) {
    std::u32string joined;
    for (size_t i = 0; i < count; ++i) joined += (i == 0 ? U"" : U"_") + words[i];
    return joined;
  };
  std::u32string second;
  std::u32string candidate;
  std::optional<size_t> breaking;
  for (size_t i = words.size(); i-- > 0;) {
    candidate = second.empty() ? words[i] : words[i] + U"_" + second;
    if (candidate.size() > limit) {
      breaking = i;
      break;
    }
    second = candidate;
  }
  // Trailing spaces are empty words that add no "_" to the second row, so all the words may fit
  // in it: such an answer takes one row.
  if (!breaking) return "";
  // The word that did not fit goes to the first row at first. If that row is then over the limit
  // and no shorter than the second row would be with the word, the word moves down. "one two three
  // four" with a limit of 8 breaks at "three": 13 characters against 10, so the rows become
  // "one_two" and "three_four", and the second row may exceed the limit.
  std::u32string first = join(*breaking + 1);
  if (!(first.size() < candidate.size() || first.size() <= limit)) {
    first = join(*breaking);
    second = candidate;
  }
  // Both rows end up equally long, so the row break is the middle of the returned string. An odd
  // surplus puts the extra cell in front: "one_two" beside a row of 10 lacks 3 and becomes
  // "__one_two_".
  std::u32string& shorter = first.size() < second.size() ? first : second;
  const size_t surplus = std::max(first.size(), second.size()) - shorter.size();
  shorter = std::u32string((surplus + 1) / 2, U'_') + shorter + std::u32string(surplus / 2, U'_');
  return engine::unicode::Encode(first + second);
}

std::vector<char32_t> LevelStateController::CreateListOfLetters(const std::vector<char32_t>& randomLetters) {
  GameController& controller = *GameController::Instance();
  return CreateListOfLetters(randomLetters, controller.FullLettersCount(), controller.RightToLeftWords());
}

// Expects rightAnswer, twoLineRightAnswer and rightAnswerNoSpaces to be set for this level
// already.
std::vector<char32_t> LevelStateController::CreateListOfLetters(const std::vector<char32_t>& randomLetters,
                                                                int fullLettersCount, bool rightToLeftWords) {
  const std::u32string cells = engine::unicode::Decode(twoLineRightAnswer.empty() ? rightAnswer : twoLineRightAnswer);
  rightAnswerList.assign(cells.begin(), cells.end());
  if (rightToLeftWords) std::reverse(rightAnswerList.begin(), rightAnswerList.end());

  const std::u32string answerLetters = engine::unicode::Decode(rightAnswerNoSpaces);
  std::vector<char32_t> pool(answerLetters.begin(), answerLetters.end());
  // A count of 12 and an answer of 9 letters leave 3 fillers; an answer longer than the count gets
  // none and is not cut.
  const int fillers = std::max(0, fullLettersCount - static_cast<int>(answerLetters.size()));
  if (randomLetters.empty()) return pool;
  std::vector<char32_t> working;
  for (int i = 0; i < fillers; ++i) {
    // Once every random letter has been drawn the set starts over, so the fillers never run out.
    // The check for an empty randomLetters above is what keeps this refill from leaving nothing to
    // draw from.
    if (working.empty()) working = randomLetters;
    const int position = engine::Random::Range(0, static_cast<int>(working.size()));
    pool.push_back(working[static_cast<size_t>(position)]);
    working.erase(working.begin() + position);
  }
  return pool;
}

// Derives both prices from that of Hint::complete and caps them at it, so no partial hint costs
// more than the whole answer. From 100 coins up they are rounded up to tens: 100 coins and 5
// letters give 60 for excess (55.6) and 50 for one letter. With 2 letters one letter would cost
// 125 and is capped at 100. Below 100 they are rounded up to whole coins.
void LevelStateController::PrepareInputModeState() {
  const int complete = hintsCost[Hint::complete];
  const auto letters = static_cast<float>(engine::unicode::Length(rightAnswerNoSpaces));
  const auto price = static_cast<float>(complete);
  const float excess = price / 1.8f;
  // An answer without letters has nothing to reveal one by one: one letter costs the whole answer.
  const float oneLetter = letters > 0 ? price * 2.5f / letters : price;
  if (complete >= 100) {
    hintsCost[Hint::excess] = std::min(complete, static_cast<int>(std::ceil(excess / 10.0f)) * 10);
    hintsCost[Hint::one_letter] = std::min(complete, static_cast<int>(std::ceil(oneLetter / 10.0f)) * 10);
  } else {
    hintsCost[Hint::excess] = std::min(complete, static_cast<int>(std::ceil(excess)));
    hintsCost[Hint::one_letter] = std::min(complete, static_cast<int>(std::ceil(oneLetter)));
  }
}

// Prices the choice hints from the bet, or from the level's reward when the argument is 0. With
// bets on, a bet of 50 makes the level pay 100 and the hints cost 25, 45 and 30. With bets off, a
// base of 28 gives 10, 18 and 12, or 12, 22 and 14 when wrong answers deduct coins.
void LevelStateController::PrepareSingleChoiceModeState(int reward) {
  GameController& controller = *GameController::Instance();
  const bool useBets = controller.UseBets();
  hintsCost[Hint::bet] = reward;
  int base = reward;
  if (reward == 0) {
    base = completeLvlCoins;
  } else if (useBets) {
    completeLvlCoins = 2 * reward;
  } else {
    infoTosave.levelBet = reward;
  }
  const float factor = controller.DeductCoinsWhenWrong() ? 1.2f : 1.0f;
  const float x = useBets ? static_cast<float>(base) * 0.5f : factor * static_cast<float>(base) / 2.8f;
  // Round half to even, as the price tables were made with.
  const float rounded = std::nearbyint(x);
  // The other two prices are taken from the rounded one, not from x: a bet of 25 gives 12.5,
  // rounded to 12, and then 22 and 14.
  hintsCost[Hint::one_option] = static_cast<int>(rounded);
  hintsCost[Hint::two_options] = static_cast<int>(std::nearbyint(rounded * 1.8f));
  hintsCost[Hint::chance] = static_cast<int>(std::nearbyint(rounded * 1.2f));
}

// The type inside data must match the hint exactly, or std::any_cast throws: a std::string for
// erasure and one_option, a vector of strings for two_options. Only plank accepts an empty value,
// as an empty list.
void LevelStateController::SetLevelState(Hint hint, const std::any& data) {
  saveDue = true;
  switch (hint) {
    case Hint::one_letter: ++infoTosave.lettersOppened; break;
    case Hint::excess: infoTosave.isLettersRemoved = true; break;
    case Hint::complete: break;
    case Hint::pixelate: ++infoTosave.openedPictures; break;
    case Hint::plank:
      // The list replaces the recorded one, so the sender has to pass all the opened planks each
      // time.
      infoTosave.openedPlanks = data.has_value() ? std::any_cast<std::vector<int>>(data) : std::vector<int>{};
      break;
    case Hint::erasure: infoTosave.maskPath = std::any_cast<std::string>(data); break;
    case Hint::one_option: infoTosave.DisclosedAnswers().push_back(std::any_cast<std::string>(data)); break;
    case Hint::two_options:
      for (const auto& answer : std::any_cast<std::vector<std::string>>(data)) infoTosave.DisclosedAnswers().push_back(answer);
      break;
    case Hint::chance: infoTosave.chanseUsed = true; break;
    // The amount is not taken from data: PrepareSingleChoiceModeState must have put the bet into
    // hintsCost before this event is raised.
    case Hint::bet: infoTosave.levelBet = GetHintPrice(Hint::bet); break;
  }
}

void LevelStateController::ProvideHintsCost(HintPopup* popup) {
  const bool variants = currentLevel.AnswerType() == AnswerType::Variants;
  GameController* controller = GameController::Instance();
  // Until the bet is placed the choice hints have no final price, so the buttons show 0.
  const bool betPending = variants && controller && controller->UseBets() && infoTosave.levelBet == 0;
  for (int i = 0; i < 3; ++i) {
    engine::ui::Button* button = popup->buttons[static_cast<size_t>(i)].Get();
    if (!button) continue;
    // Ties the button order to the numeric values of Hint: 6 to 8 for answers with variants, 0 to
    // 2 otherwise. Reordering that enum would put wrong prices on the buttons.
    const auto hint = static_cast<Hint>(variants ? 6 + i : i);
    Utils::SetUpCost(&button->gameObject(), betPending ? 0 : GetHintPrice(hint));
  }
}

// A failed level must be recorded before currentLevel moves on: level 7 with a reward of 0 is
// stored as 7, and play continues at 8. The save comes last, so that it carries the cleared hints,
// the new level and the coins together.
void LevelStateController::SetNewGameState() {
  isPaused = true;
  if (completeLvlCoins <= 0) infoTosave.failedLevels.emplace_back(infoTosave.currentLevel, completeLvlCoins);
  infoTosave.ResetHints();
  ++infoTosave.currentLevel;
  infoTosave.coinsEarned += completeLvlCoins;
  if (GameController* controller = GameController::Instance()) controller->EarnCoins(completeLvlCoins, false);
  SaveCurrentGameState();
}

// Uses find rather than the index operator, so asking for a hint without a price returns 0 and
// adds no entry to the map.
int LevelStateController::GetHintPrice(Hint hint) {
  auto it = hintsCost.find(hint);
  return it == hintsCost.end() ? 0 : it->second;
}

void LevelStateController::TryToEducate(LocalizationItemType type, engine::Object* target) {
  if (educ) educ->Try(type, target);
}

void LevelStateController::SaveCurrentGameState() {
  // A level scene opened without a category (from the editor or a broken start) has nothing to keep.
  if (infoTosave.directoryName.empty()) return;
  OnDataSave(infoTosave);
}

}  // namespace game
