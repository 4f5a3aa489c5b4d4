#pragma once

#include <string>

#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "game/level/Letter.h"
#include "game/level/LetterField.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "tests/play/PlayFixture.h"

// Starts levels of the real game headless and plays them the way a player does.
class LevelPlayFixture : public PlayFixture {
 protected:
  // Boots, makes `folder` the current category and opens the level screen on its current level.
  void OpenLevel(const std::string& folder) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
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

  std::string SlotsText() const {
    std::string text;
    for (auto* field : Screen()->LetterFields()) text += field->Text().empty() ? "." : field->Text();
    return text;
  }
};
