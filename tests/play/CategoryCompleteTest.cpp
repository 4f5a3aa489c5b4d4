#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenTransition.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using game::LevelStateController;

const std::string kPage = std::string(kContent) + "/CategoryCompletePopup";
const std::string kAnswers = "Canvas/Game/ChoseAnAnswerBox";

std::string Card(size_t index) { return std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]"; }

class CategoryCompleteTest : public LevelPlayFixture {
 protected:
  void BootIn(const std::string& language) {
    WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + language + "\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }

  // Plays the last level of `folder` the way a player who knows the answer does, and goes on from
  // its win screen.
  void FinishCategory(const std::string& folder, int levels) {
    StoreLevel(folder, levels);
    Controller().CurrentCategory = Controller().GetCategoryByName(folder);
    engine::World::Current().LoadScene(1);
    ASSERT_TRUE(RunFramesUntil([this] {
      return Screen() && !LevelStateController::isPaused &&
             (!Screen()->Letters().empty() || (Find(kAnswers) && Find(kAnswers + "/Answer0")));
    })) << folder << " never became playable";
    ASSERT_EQ(LevelStateController::currentLevel.index, levels) << folder;
    if (LevelStateController::currentLevel.AnswerType() == game::AnswerType::Variants) {
      ClickRightAnswer();
    } else {
      Type(LevelStateController::rightAnswerNoSpaces);
    }
    ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "") << folder;
    Frames(90);
    ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
    ASSERT_EQ(Do("until " + kPage + "/Back 5"), "") << "no moment for " << folder;
    Frames(30);
  }

  void ClickRightAnswer() {
    const std::string right = engine::unicode::ToUpper(LevelStateController::currentLevel.rightAnswer);
    const auto& buttons = Find(kAnswers)->GetComponent<game::ChoseAnAnswerBox>()->buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (TextAt(kAnswers + "/Answer" + std::to_string(i) + "/Text") == right) {
        ASSERT_EQ(Do("click " + kAnswers + "/Answer" + std::to_string(i)), "");
        return;
      }
    }
    FAIL() << "no answer button shows " << right;
  }

  // From the root of the tree into the topic holding `folder`; the topic's categories as shown.
  std::vector<game::Category> OpenTopicOf(const std::string& folder) {
    const auto& topics = *Controller().SubCategories;
    for (size_t t = 0; t < topics.size(); ++t) {
      for (const game::Category& member : topics[t].Categories()) {
        if (member.folderName != folder) continue;
        EXPECT_EQ(Do("click " + Card(t)), "");
        AfterTheFade();
        return topics[t].Categories();
      }
    }
    ADD_FAILURE() << "no topic holds " << folder;
    return {};
  }

  void ExpectBadgesExactlyOnFinished(const std::vector<game::Category>& shown, const std::string& when) {
    for (size_t i = 0; i < shown.size(); ++i) {
      engine::Object* badge = Find(Card(i) + "/Icon/Done");
      const bool finished = Controller().GetCategoryByName(shown[i].folderName).isComplete;
      EXPECT_EQ(badge != nullptr && badge->activeInHierarchy(), finished) << shown[i].folderName << " " << when;
    }
  }

  void BackToRoot() {
    ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
    AfterTheFade();
  }
};

// Every category of the shipped pack: solving its last level brings the moment once, with the
// category's name, its levels solved and the coins its level paid; back in the tree its card carries
// the finished badge, and only finished cards do. After a restart the badges stay and no moment
// comes again.
TEST_F(CategoryCompleteTest, EveryCategoryOfThePackEndsWithItsMomentAndKeepsItsBadge) {
  BootIn("english");
  ASSERT_TRUE(Controller().EnableSubcategories()) << "the shipped tree has topics";
  const std::vector<game::Category> pack = *Controller().Categories;
  ASSERT_FALSE(pack.empty());
  for (const game::Category& category : pack) {
    SCOPED_TRACE(category.folderName);
    const int levels = category.Length();
    FinishCategory(category.folderName, levels);
    if (HasFailure()) return;
    EXPECT_EQ(TextAt(kPage + "/Heading"), "Category complete!");
    EXPECT_EQ(TextAt(kPage + "/Name"), category.localizedName);
    EXPECT_EQ(TextAt(kPage + "/Levels/Value"), std::to_string(levels) + "/" + std::to_string(levels));
    // The record started at the last level: what that level paid is what the category earned.
    EXPECT_EQ(TextAt(kPage + "/Coins/Value"), "+" + std::to_string(category.Levels.back().reward));
    EXPECT_EQ(Controller().SaveManager().GetDirectoryState(category.folderName).coinsEarned, category.Levels.back().reward);
    EXPECT_TRUE(Find("Canvas/Menu/Categories")->activeInHierarchy()) << "the tree is under the moment";

    ASSERT_EQ(Do("click " + kPage + "/Back"), "");
    Frames(30);
    EXPECT_EQ(Find(kPopup), nullptr) << "the moment comes once and leaves with its button";
    const std::vector<game::Category> shown = OpenTopicOf(category.folderName);
    ExpectBadgesExactlyOnFinished(shown, "after finishing " + category.folderName);
    BackToRoot();
  }

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Frames(30);
  EXPECT_EQ(Find(kPopup), nullptr) << "a restart brings no moment";
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  AfterTheFade();
  for (const game::SubCategory& topic : *Controller().SubCategories) {
    if (topic.Categories().empty()) continue;
    const std::vector<game::Category> shown = OpenTopicOf(topic.Categories().front().folderName);
    ExpectBadgesExactlyOnFinished(shown, "after the restart");
    BackToRoot();
  }
}

// The badge is drawn: the card's pixels where the badge sits change when it is taken away, in the
// theme's positive colour; a card not finished draws none there.
TEST_F(CategoryCompleteTest, TheFinishedBadgeIsDrawnOnTheCardOnly) {
  BootIn("english");
  const game::Category first = Controller().SubCategories->front().Categories().at(0);
  const game::Category second = Controller().SubCategories->front().Categories().at(1);
  StoreLevel(first.folderName, first.Length() + 1);
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  AfterTheFade();
  const std::vector<game::Category> shown = OpenTopicOf(first.folderName);
  ASSERT_EQ(shown.at(0).folderName, first.folderName);
  ASSERT_EQ(shown.at(1).folderName, second.folderName);

  engine::Object* badge = Find(Card(0) + "/Icon/Done");
  ASSERT_NE(badge, nullptr);
  const auto whole = FrameWithout({});
  const auto without = FrameWithout({badge});
  const engine::Rect area = engine::ui::Screen::ToScreenRect(badge->rect().WorldBounds());
  int changed = 0, positive = 0;
  const engine::gfx::Color green = Controller().GetColor(game::ThemeColorEnum::Positive);
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      const int row = whole->Height() - 1 - y;
      const engine::gfx::Color32 pixel = whole->GetPixel(x, row);
      changed += !(pixel == without->GetPixel(x, row));
      positive += std::abs(pixel.r / 255.0f - green.r) < 0.05f && std::abs(pixel.g / 255.0f - green.g) < 0.05f &&
                  std::abs(pixel.b / 255.0f - green.b) < 0.05f;
    }
  }
  const int pixels = static_cast<int>(area.width * area.height);
  EXPECT_GT(changed, pixels / 2) << "the badge covers most of its square";
  EXPECT_GT(positive, pixels / 4) << "in the positive colour";
  engine::Object* other = Find(Card(1) + "/Icon/Done");
  EXPECT_TRUE(other == nullptr || !other->activeInHierarchy()) << second.folderName << " is not finished";
}

using CategoryCompleteShots = CategoryCompleteTest;

// Writes screenshots of the moment and of the topic's cards with the finished badge in every
// language at both screen sizes, when GLIMPSE_SHOTS names a folder: a look, not a check.
TEST_F(CategoryCompleteShots, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string name = dir + "/complete-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
      width_ = width;
      height_ = height;
      driver_.reset();
      app_.reset();
      std::filesystem::remove(DataFile("saves.json"));
      BootIn(language);
      const game::Category first = Controller().SubCategories->front().Categories().at(0);
      FinishCategory(first.folderName, first.Length());
      Do("screenshot " + name + "-moment.png");
      ASSERT_EQ(Do("click " + kPage + "/Back"), "");
      Frames(30);
      OpenTopicOf(first.folderName);
      Do("screenshot " + name + "-badge.png");
    }
  }
}

}  // namespace
