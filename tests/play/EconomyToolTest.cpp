#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Unicode.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace economy_tool_test {
namespace {

using game::Hint;
using game::LevelStateController;

// What tools/content/economy.py computes from the shipped pack: every level's prices and pay, and
// the cards open after each level its model player solves.
nlohmann::json ToolReport() {
  const std::string command = "python3 " + std::string(GLIMPSE_SOURCE_DIR) + "/tools/content/economy.py --prices";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buffer[4096];
  for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  if (pclose(pipe) != 0) return {};
  return nlohmann::json::parse(output, nullptr, false);
}

const std::pair<const char*, Hint> kHints[] = {
    {"one_letter", Hint::one_letter}, {"excess", Hint::excess},       {"complete", Hint::complete},
    {"pixelate", Hint::pixelate},     {"plank", Hint::plank},         {"erasure", Hint::erasure},
    {"one_option", Hint::one_option}, {"two_options", Hint::two_options}, {"chance", Hint::chance},
};

class EconomyToolTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    report_ = ToolReport();
    ASSERT_TRUE(report_.is_object() && report_.contains("levels")) << "economy.py --prices gave no report";
  }
  const nlohmann::json* ToolLevel(const std::string& folder, int index) const {
    for (const auto& level : report_["levels"]) {
      if (level["folder"] == folder && level["index"] == index) return &level;
    }
    return nullptr;
  }
  // The game's own prices for the level on screen, as the tool names them.
  void ExpectToolPricesOnScreen() {
    const game::Level& level = LevelStateController::currentLevel;
    const std::string folder = level.Parents().back();
    SCOPED_TRACE(folder + " " + std::to_string(level.index));
    const nlohmann::json* tool = ToolLevel(folder, level.index);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ((*tool)["reward"], LevelStateController::completeLvlCoins);
    for (const auto& [name, hint] : kHints) {
      if (!(*tool)["prices"].contains(name)) continue;
      EXPECT_EQ((*tool)["prices"][name], LevelStateController::GetHintPrice(hint)) << name;
    }
  }
  nlohmann::json report_;
};

// A level of each mode, and a variant level, opened in the game: what it pays and every price it
// charges are what the tool takes.
TEST_F(EconomyToolTest, ALevelOfEachModeChargesWhatTheToolSays) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  std::set<int> modes;
  bool variantSeen = false;
  const std::vector<game::Category> categories = *Controller().Categories;
  for (const game::Category& category : categories) {
    const game::Level& first = category.Levels.front();
    const bool variant = first.AnswerType() == game::AnswerType::Variants;
    if (modes.count(static_cast<int>(first.gameType)) && (!variant || variantSeen)) continue;
    modes.insert(static_cast<int>(first.gameType));
    variantSeen = variantSeen || variant;
    StoreLevel(category.folderName, first.index);
    OpenAndWaitForPicture(category.folderName);
    if (variant) {
      // A variant level prices its hints once its answers are up.
      for (int frame = 0; frame < 600 && !game::ChoseAnAnswerManager::optionsShowed; ++frame) Frames(1);
      ASSERT_TRUE(game::ChoseAnAnswerManager::optionsShowed);
    } else {
      WaitUntilPlayable();
    }
    ExpectToolPricesOnScreen();
  }
  EXPECT_EQ(modes.size(), 5u) << "the pack has a level of every mode";
  EXPECT_TRUE(variantSeen);
}

// Every level of the pack: the game's price functions on its answer and its pay give the tool's
// prices.
TEST_F(EconomyToolTest, EveryLevelsHintPricesAreTheGames) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const game::GameSettings& settings = Controller().GameSettings();
  int checked = 0;
  for (const game::Category& category : *Controller().Categories) {
    for (const game::Level& level : category.Levels) {
      SCOPED_TRACE(category.folderName + " " + std::to_string(level.index));
      const nlohmann::json* tool = ToolLevel(category.folderName, level.index);
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ((*tool)["reward"], level.reward);
      EXPECT_EQ((*tool)["gameType"], static_cast<int>(level.gameType));
      LevelStateController::hintsCost[Hint::complete] = settings.solveTaskCost;
      LevelStateController::rightAnswerNoSpaces =
          LevelStateController::NoSpaces(engine::unicode::ToLower(level.rightAnswer), settings.rightToLeftWords);
      LevelStateController::PrepareInputModeState();
      EXPECT_EQ((*tool)["prices"]["one_letter"], LevelStateController::GetHintPrice(Hint::one_letter));
      EXPECT_EQ((*tool)["prices"]["excess"], LevelStateController::GetHintPrice(Hint::excess));
      if (level.AnswerType() == game::AnswerType::Variants) {
        LevelStateController::completeLvlCoins = level.reward;
        LevelStateController::PrepareSingleChoiceModeState(0);
        for (const auto& [name, hint] : kHints) {
          if (hint == Hint::one_option || hint == Hint::two_options || hint == Hint::chance) {
            EXPECT_EQ((*tool)["prices"][name], LevelStateController::GetHintPrice(hint)) << name;
          }
        }
      }
      ++checked;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(report_["levels"].size()));
}

// The tool's player solves its levels one by one; after each, the cards the game opens are the ones
// the tool says open.
TEST_F(EconomyToolTest, TheCardsTheToolSeesOpenAreTheGames) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  for (const auto& step : report_["play"]) {
    StoreLevel(step["folder"].get<std::string>(), step["currentLevel"].get<int>());
    std::set<std::string> open;
    for (const game::SubCategory& topic : *Controller().SubCategories) {
      if (!topic.IsUnlocked()) continue;
      open.insert("topic " + topic.name);
      for (const game::Category& category : topic.Categories()) {
        if (category.IsUnlocked()) open.insert("category " + category.folderName);
      }
    }
    EXPECT_EQ(open, step["open"].get<std::set<std::string>>())
        << "after " << step["folder"] << " level " << step["currentLevel"].get<int>() - 1;
  }
}

}  // namespace
}  // namespace economy_tool_test
