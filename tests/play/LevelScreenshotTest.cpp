#include <cstdlib>
#include "engine/ui/GridLayoutGroup.h"

#include "tests/play/LevelPlayFixture.h"

namespace {

using LevelScreenshotTest = LevelPlayFixture;

// Writes screenshots of a level's main moments when GLIMPSE_SHOTS names a folder; a look, not a check.
TEST_F(LevelScreenshotTest, MainMoments) {
  const char* folder = std::getenv("GLIMPSE_SHOTS");
  if (!folder) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  const std::string dir = folder;
  const char* category = std::getenv("GLIMPSE_SHOTS_CATEGORY");
  ASSERT_TRUE(Start());
  Frames(2);
  ASSERT_TRUE(BootToEnd());
  OpenLevelAfterBoot(category ? category : "fruit_veg");
  Do("screenshot " + dir + "/1-start.png");
  for (int i = 0; i < 4; ++i) {
    auto* o = Find("Canvas/Game/Letters/Letter[" + std::to_string(i) + "]");
    auto r = o->rect();
    printf("letter %d anchored %f %f size %f %f amin %f %f\n", i, r.anchoredPosition().x, r.anchoredPosition().y, r.size().x, r.size().y, r.anchorMin().x, r.anchorMin().y);
  }
  auto* g = Find("Canvas/Game/Letters")->GetComponent<engine::ui::GridLayoutGroup>();
  printf("grid cell %f %f constraint %d count %d\n", g->cellSize().x, g->cellSize().y, (int)g->constraint(), g->constraintCount());
  const std::string answer = game::LevelStateController::rightAnswer;
  ClickWord(answer.substr(0, answer.size() / 2));
  Do("screenshot " + dir + "/2-half.png");
  std::string rest;
  for (char32_t letter : engine::unicode::Decode(answer.substr(answer.size() / 2))) {
    if (letter == U' ') continue;
    rest += engine::unicode::Encode(letter);
  }
  std::string reversed(rest.rbegin(), rest.rend());
  ClickWord(reversed);
  Frames(3);
  Do("screenshot " + dir + "/3-wrong.png");
  Do("click Canvas/Game/Actions/Hints");
  Frames(20);
  Do("screenshot " + dir + "/4-hints.png");
  Do("click Canvas/Popups/HintsPopup/Buttons/Solve");
  Frames(30);
  Do("screenshot " + dir + "/5-solved.png");
  Frames(60);
  Do("screenshot " + dir + "/6-win.png");
  Frames(100);
  Do("screenshot " + dir + "/7-win-later.png");
  Do("click Canvas/Game/TopMenu/Menu");
}

}  // namespace
