#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Unicode.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/ScreenTransition.h"
#include "game/level/Letter.h"
#include "game/level/LetterField.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/services/SoundsController.h"
#include "tests/play/PlayFixture.h"
#include "tests/game/save/SaveFile.h"

// Starts levels of the real game headless and plays them the way a player does.
class LevelPlayFixture : public PlayFixture {
 protected:
  // The "blup" clip is missing from here on, so each time a button plays it, it logs its name.
  void CountBlups() {
    game::SoundsController::instance()->soundsBag.erase("blup");
    ExpectLogged("no sound blup");
  }
  size_t Blups() const {
    return static_cast<size_t>(std::count_if(Logged().begin(), Logged().end(),
                                             [](const std::string& line) { return line == "no sound blup"; }));
  }

  // Boots, makes `folder` the current category and opens the level screen on its current level.
  void OpenLevel(const std::string& folder) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    OpenLevelAfterBoot(folder);
  }

  // Stores `folder` as being at `level`, then opens the level screen on it.
  void OpenLevelAt(const std::string& folder, int level) {
    StoreLevel(folder, level);
    OpenLevelAfterBoot(folder);
  }

  // Stores `folder` as being at `level`, with the hint state `change` gives its record.
  void StoreLevel(const std::string& folder, int level, const std::function<void(game::LevelInfo&)>& change = {}) {
    game::LevelInfo progress = Controller().SaveManager().GetDirectoryState(folder);
    progress.directoryName = folder;
    progress.currentLevel = level;
    if (change) change(progress);
    Controller().SaveGameState(progress);
  }

  // The first level of `mode` in every category that has one, then the last ones, so that no two
  // levels in a row share a category (leaving a level stores its category where it was).
  std::vector<std::pair<std::string, int>> FirstAndLastLevelsOf(game::GameMode mode) const {
    // A copy: opening a level rebuilds the controller's list.
    const std::vector<game::Category> categories = Controller().Categories.value_or(std::vector<game::Category>{});
    std::vector<std::pair<std::string, int>> levels;
    for (bool first : {true, false}) {
      for (const game::Category& category : categories) {
        std::vector<int> ofMode;
        for (const game::Level& level : category.Levels) {
          if (level.gameType == mode) ofMode.push_back(level.index);
        }
        if (ofMode.empty()) continue;
        levels.emplace_back(category.folderName, first ? ofMode.front() : ofMode.back());
      }
    }
    return levels;
  }

  // Opens the level screen on `folder`'s current level and runs frames until its picture has come in.
  void OpenAndWaitForPicture(const std::string& folder) {
    Controller().CurrentCategory = Controller().GetCategoryByName(folder);
    engine::World::Current().LoadScene(1);
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1);
      if (Screen() && Screen()->IsImageReady()) return;
    }
    FAIL() << "the picture of " << folder << " never finished coming in";
  }

  void OpenLevelAfterBoot(const std::string& folder) {
    Controller().CurrentCategory = Controller().GetCategoryByName(folder);
    ASSERT_FALSE(Controller().CurrentCategory.folderName.empty()) << folder;
    engine::World::Current().LoadScene(1);
    WaitUntilPlayable();
  }

  // Runs frames until the board has appeared and play has begun.
  void WaitUntilPlayable() {
    for (int frame = 0; frame < 600; ++frame) {
      Frames(1);
      if (Screen() && !Screen()->Letters().empty() && !game::LevelStateController::isPaused) return;
    }
    FAIL() << "the level never became playable";
  }

  game::LevelFrontendController* Screen() const {
    return engine::World::Current().FindObjectOfType<game::LevelFrontendController>();
  }

  // Path of the first available board letter showing `letter` (upper-case on the board).
  std::string LetterPath(char32_t letter) const {
    const auto& letters = Screen()->Letters();
    for (size_t i = 0; i < letters.size(); ++i) {
      if (letters[i]->IsAvailable() && letters[i]->Character() == engine::unicode::ToLower(letter)) {
        return "Canvas/Game/Letters/Letter[" + std::to_string(i) + "]";
      }
    }
    return "";
  }

  // Clicks the board letters spelling `word` (spaces skipped), one click each.
  void ClickWord(const std::string& word) {
    for (char32_t letter : engine::unicode::Decode(word)) {
      if (letter == U' ') continue;
      const std::string path = LetterPath(letter);
      ASSERT_FALSE(path.empty()) << "no board letter " << engine::unicode::Encode(letter);
      ASSERT_EQ(Do("click " + path), "");
    }
  }

  // The saved progress record of `folder` as stored in "saves.json"; null when there is none.
  nlohmann::json SavedRecord(const std::string& folder) const {
    const auto save = testing_support::ReadSaveFile(DataFile("saves.json"));
    if (!save.is_object() || !save.contains("levelsInfo")) return {};
    for (const auto& record : save["levelsInfo"]) {
      if (record["directoryName"] == folder) return record;
    }
    return {};
  }

  void WritePreferences(const std::string& json) {
    std::ofstream(DataFile("prefs.json")) << json;
  }

  // Types through the script driver, one key a character.
  void Type(const std::string& text) {
    for (char32_t letter : engine::unicode::Decode(text)) ASSERT_EQ(Do("key " + engine::unicode::Encode(letter)), "");
  }

  // Hidden objects too (the panels of the level screen).
  engine::Object* FindAny(const std::string& path) const { return engine::World::Current().Find(path, true); }

  // Firework effects now going off on the full win screen.
  int FireworksOut() const {
    int count = 0;
    if (engine::Object* spots = Find("Canvas/Popups/WinPopup/Fireworks")) {
      for (const auto& spot : spots->children()) count += static_cast<int>(spot->childCount());
    }
    return count;
  }

  // Runs game time on through a right answer's bounce until the win screen at `path` is up and has
  // set itself up. The bounce is in-game animation, so this counts game seconds, not wall-clock ones.
  void WaitForWinScreen(const std::string& path = "Canvas/Popups/WinPopup") {
    ASSERT_EQ(Do("until " + path + " 5"), "");
    Frames(1);
  }

  // Runs frames until the cross-fade to the screen just opened is over (20 s of wall clock at most);
  // whether it ended.
  bool AfterTheFade() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      Frames(1);
    } while (engine::ui::ScreenTransition::Running() && std::chrono::steady_clock::now() < until);
    return !engine::ui::ScreenTransition::Running();
  }

  // The frame as it stands, drawn again with `hidden` switched off (then on again).
  std::shared_ptr<engine::gfx::Texture> FrameWithout(const std::vector<engine::Object*>& hidden) {
    for (engine::Object* object : hidden) object->SetActive(false);
    engine::gfx::Renderer& renderer = app_->renderer();
    renderer.BeginFrame(engine::gfx::Color::Black());
    engine::ui::DrawWorld(engine::World::Current(), renderer);
    std::shared_ptr<engine::gfx::Texture> frame = renderer.ReadPixels();
    renderer.EndFrame();
    for (engine::Object* object : hidden) object->SetActive(true);
    return frame;
  }

  // The first level, in category and level order, for which `wanted` holds.
  std::pair<std::string, int> FirstLevelWhere(const std::function<bool(const game::Level&)>& wanted) const {
    const std::vector<game::Category> categories = Controller().Categories.value_or(std::vector<game::Category>{});
    for (const game::Category& category : categories) {
      for (const game::Level& level : category.Levels) {
        if (wanted(level)) return {category.folderName, level.index};
      }
    }
    return {};
  }

  int ActiveScene() const { return engine::World::Current().activeScene().buildIndex(); }

  // The current level's answer as the board spells it (no spaces, lower case), from the loaded content.
  static std::string RightAnswer() { return game::LevelStateController::rightAnswerNoSpaces; }

  // Letters `from` to `from + count` of the answer (all the rest without a count).
  static std::string AnswerPart(size_t from, size_t count = std::u32string::npos) {
    return engine::unicode::Encode(engine::unicode::Decode(RightAnswer()).substr(from, count));
  }

  // The slots once the answer's first `shown` letters are in place: those upper case, a dot for each other.
  static std::string AnswerSlots(size_t shown) {
    const size_t letters = engine::unicode::Decode(RightAnswer()).size();
    return engine::unicode::ToUpper(AnswerPart(0, shown)) + std::string(letters - std::min(shown, letters), '.');
  }

  // The first level of `folder` without a picture (a riddle), 0 when it has none.
  int FirstLevelWithoutPicture(const std::string& folder) const {
    for (const game::Level& level : Controller().GetCategoryByName(folder).Levels) {
      if (level.noImage) return level.index;
    }
    return 0;
  }

  std::string SlotsText() const {
    std::string text;
    for (auto* field : Screen()->LetterFields()) text += field->Text().empty() ? "." : field->Text();
    return text;
  }
};
