#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/LocalizationItemType.h"
#include "game/content/Level.h"
#include "game/level/Hint.h"
#include "game/save/LevelInfo.h"

namespace game {

class Education;
class HintPopup;
class LevelFrontendController;

// State of the level being played. Its shared members live in statics because the controller, the
// level screen and the modes reach them without holding the instance. The one instance of the level
// scene prepares the level when it is created and saves the category's progress whenever the
// application pauses or quits and when the scene goes away.
class LevelStateController : public engine::Component {
  ENGINE_COMPONENT("LevelStateController")

 public:
  // The answer lower-cased, spaces kept.
  static std::string rightAnswer;
  // The answer without spaces (reversed for right-to-left words): what the slots are compared with.
  static std::string rightAnswerNoSpaces;
  // Both rows of a two-row answer, first row first, "_" for cells without a letter; "" for one row.
  static std::string twoLineRightAnswer;
  static std::string imageText;
  static std::string imageDescription;
  // What completing the level pays; 0 or less marks a failed level.
  static int completeLvlCoins;
  // Input gate of the level screen.
  static bool isPaused;
  // One entry per answer cell in creation order; " " and "_" are cells without a letter. The reveal
  // hints consume it from the front.
  static std::vector<char32_t> rightAnswerList;
  // The letter pool of the board, shuffled.
  static std::vector<char32_t> fullList;
  static std::map<Hint, int> hintsCost;
  // Working copy of the current category's progress record.
  static LevelInfo infoTosave;
  // Raised whenever the level saves its progress, with a copy of the record.
  static engine::Event<LevelInfo> OnDataSave;
  static Level currentLevel;
  // The tutorial of the level screen; empty when tutorials are switched off.
  static engine::Ref<Education> educ;

  static bool IsLevelReady() { return isLevelReady; }

  void Initialize();
  // Arranges this level's adverts once its picture is up: the interstitial due at its end, the
  // banner and a rewarded advert.
  engine::Task PrepareAds();
  // Offers the tutorial `type` pointing at `target`; nothing happens without a tutorial.
  static void TryToEducate(LocalizationItemType type, engine::Object* target);

  // The two-row form of `answer` with rows broken after `maxRowLength` characters.
  static std::string GetSecondLine(const std::string& answer, int maxRowLength);
  static std::string GetSecondLine(const std::string& answer);

  void SetLevelState(Hint hint, const std::any& data);
  static void PrepareInputModeState();
  static void PrepareSingleChoiceModeState(int reward = 0);
  void ProvideHintsCost(HintPopup* popup);
  static void SetNewGameState();
  static int GetHintPrice(Hint hint);
  static void ResetDirectory(LevelInfo data) { infoTosave = std::move(data); }
  static void SaveCurrentGameState();
  static LevelInfo GetCurrentState() { return infoTosave; }

  // `answer` without its spaces, reversed for right-to-left words.
  static std::string NoSpaces(const std::string& answer, bool rightToLeftWords);

  // The letter pool: every answer letter and then fillers drawn from `randomLetters` without
  // replacement up to `fullLettersCount`; also sets rightAnswerList.
  static std::vector<char32_t> CreateListOfLetters(const std::vector<char32_t>& randomLetters, int fullLettersCount,
                                                   bool rightToLeftWords);
  static std::vector<char32_t> CreateListOfLetters(const std::vector<char32_t>& randomLetters);

  // Whether a popup shown every `divisor` levels is due at level `index`: 0 only at index 0, -1 always.
  static bool IsDueAtLevel(int index, int divisor);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PrepareAnswer();
  void SuggestPopups();
  // The rate popup and then the cloud-save suggestion, queued behind it when both are due.
  static void OpenSuggestedPopups(bool rateDue, bool signInDue);

  static bool isLevelReady;

  engine::Ref<LevelFrontendController> frontendController;
  std::uint64_t hintPopupToken = 0;
  std::uint64_t hintUsedToken = 0;
  std::uint64_t levelCompleteToken = 0;
  std::uint64_t mistakeToken = 0;
  // A hint was recorded this frame; it is saved once every handler of the hint (the coins taken
  // among them) has run.
  bool saveDue = false;
};

}  // namespace game
