#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/resources/Descriptors.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;

const std::string kAnswers = "Canvas/Game/ChoseAnAnswerBox";

// A session of levels in a row: what a level leaves behind must go with it.
class MemoryTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
  }

  // Runs frames until the level on screen takes answers (letters or answer buttons).
  void WaitUntilAnswerable() {
    for (int frame = 0; frame < 600; ++frame) {
      Frames(1);
      const bool ready = Screen() && (!Screen()->Letters().empty() || Find(kAnswers + "/Answer0"));
      if (ready && !LevelStateController::isPaused) return;
    }
    FAIL() << "the level never took answers";
  }

  // Gives the right answer at once, lets the win screen count and continues to the next level.
  void SolveAndContinue() {
    const game::Level& level = LevelStateController::currentLevel;
    if (level.AnswerType() == game::AnswerType::Variants) {
      PressRightAnswer(level.rightAnswer);
    } else {
      Type(LevelStateController::rightAnswerNoSpaces);
    }
    ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
    Frames(90);
    ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
    WaitUntilAnswerable();
  }

  void PressRightAnswer(const std::string& answer) {
    const std::string right = engine::unicode::ToUpper(answer);
    const size_t count = FindAny(kAnswers)->GetComponent<game::ChoseAnAnswerBox>()->buttons.size();
    for (size_t i = 0; i < count; ++i) {
      const std::string button = kAnswers + "/Answer" + std::to_string(i);
      ASSERT_EQ(Do("until " + button + " 5"), "");
      if (TextAt(button + "/Text") == right) {
        ASSERT_EQ(Do("click " + button), "");
        return;
      }
    }
    FAIL() << "no answer button shows " << right;
  }

  // The resource path of a level's (first) picture in the current category.
  static std::string PicturePath(int index) {
    game::LevelImagesResource pictures;
    pictures.SetResourceObject(Controller().CurrentCategory.Levels.at(index - 1));
    return pictures.Folder() + "/" + pictures.names.front();
  }

  void Open(const std::string& folder) {
    Controller().CurrentCategory = Controller().GetCategoryByName(folder);
    engine::World::Current().LoadScene(1);
    WaitUntilAnswerable();
  }
};

TEST_F(MemoryTest, TexturesStayBoundedOverLevelsInARow) {
  Open("animals");
  SolveAndContinue();
  // From the second level on every screen the session shows has been seen once.
  const auto settled = RenderStats().LiveTextures();
  for (int level = 2; level < 8; ++level) SolveAndContinue();
  EXPECT_EQ(LevelStateController::currentLevel.index, 8);
  for (int old = 1; old <= 6; ++old) EXPECT_FALSE(engine::Resources::CachedSprite(PicturePath(old))) << "level " << old;
  // New texts of each level stay in the text cache up to its byte cap; nothing else may pile up.
  EXPECT_LE(engine::ui::Text::Rasterizer().CachedBytes(), engine::gfx::TextRasterizer::kDefaultByteCapacity);
  EXPECT_LE(RenderStats().LiveTextures(), settled + 6 * 6) << "textures piled up over six levels";
}

TEST_F(MemoryTest, TheNextLevelsPreloadedPictureIsShownWithoutASecondDecode) {
  Open("animals");
  // The next level's picture is loaded three seconds into a level, and nothing shows it yet.
  Frames(4 * 60);
  std::weak_ptr<engine::gfx::Sprite> preloaded = engine::Resources::CachedSprite(PicturePath(2));
  ASSERT_FALSE(preloaded.expired()) << "the next level's picture was not kept";
  SolveAndContinue();
  ASSERT_EQ(LevelStateController::currentLevel.index, 2);
  ASSERT_FALSE(preloaded.expired()) << "the preloaded picture was let go before its level";
  EXPECT_EQ(engine::Resources::CachedSprite(PicturePath(2)), preloaded.lock()) << "decoded a second time";
}

}  // namespace
