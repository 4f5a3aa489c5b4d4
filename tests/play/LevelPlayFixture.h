#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Unicode.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/level/Letter.h"
#include "game/level/LetterField.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "tests/play/PlayFixture.h"
#include "tests/game/save/SaveFile.h"

// Starts levels of the real game headless and plays them the way a player does.
class LevelPlayFixture : public PlayFixture {
 protected:
  // Boots, makes `folder` the current category and opens the level screen on its current level.
  void OpenLevel(const std::string& folder) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    OpenLevelAfterBoot(folder);
  }

  // Stores `folder` as being at `level`, then opens the level screen on it.
  void OpenLevelAt(const std::string& folder, int level) {
    game::LevelInfo progress = Controller().SaveManager().GetDirectoryState(folder);
    progress.currentLevel = level;
    Controller().SaveGameState(progress);
    OpenLevelAfterBoot(folder);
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

  int ActiveScene() const { return engine::World::Current().activeScene().buildIndex(); }

  std::string SlotsText() const {
    std::string text;
    for (auto* field : Screen()->LetterFields()) text += field->Text().empty() ? "." : field->Text();
    return text;
  }
};
