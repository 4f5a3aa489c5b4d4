#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Image.h"
#include "game/menus/EncreaseTapArea.h"
#include "game/menus/MoreGamesButton.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using engine::Json;

class SmallButtonsTest : public LevelPlayFixture {
 protected:
  void BootToMenu() {
    WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }
  // A press and release at a screen point, a frame each, as a finger makes them.
  void TapAt(engine::Vec2 point) {
    app_->RunFrame([&] { engine::Input::PointerDown(point); });
    app_->RunFrame([&] { engine::Input::PointerUp(point); });
  }
  // Runs frames until the button has come to rest on screen (screens slide and scale in).
  bool WaitUntilStill(const engine::ui::Button& button) {
    engine::Rect last = engine::ui::ScreenRectOf(button);
    for (int frame = 0, still = 0; frame < 600; ++frame) {
      app_->RunFrame();
      const engine::Rect now = engine::ui::ScreenRectOf(button);
      const bool same = now.x == last.x && now.y == last.y && now.width == last.width && now.height == last.height;
      still = same ? still + 1 : 0;
      if (still == 10) return true;
      last = now;
    }
    return false;
  }
  engine::ui::Button* ButtonAt(const std::string& path) const {
    engine::Object* object = Find(path);
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
  }
};

// A button with a MoreGamesButton opens its configured panel in the popup frame, in its colour,
// with one "blup".
TEST_F(SmallButtonsTest, AMoreGamesButtonOpensItsPanelWithBlup) {
  BootToMenu();
  engine::Object* object = engine::World::Current().CreateObject("Opener", game::Utils::getRootTransform());
  object->rect().SetSizeDelta({300, 120});
  object->AddComponent<engine::ui::Image>();
  object->AddComponent<engine::ui::Button>();
  auto* opener = object->AddComponent<game::MoreGamesButton>();
  opener->popupPrefab = "GenericPopups/AboutPopup";
  opener->color = game::ThemeColorEnum::Positive;
  Frames(1);
  CountBlups();
  ASSERT_EQ(Do("click Canvas/Opener"), "");
  ASSERT_EQ(Do(std::string("until ") + kContent + "/AboutPopup 5"), "");
  EXPECT_EQ(Blups(), 1u);
  EXPECT_EQ(Find(std::string(kFrame) + "/TitleBar/Close")->GetComponent<game::SpriteColor>()->key,
            game::ThemeColorEnum::Positive);
}

// The main menu's more-games entry is such a button: one "blup" a press, the list in a Light frame.
TEST_F(SmallButtonsTest, TheMainMenusMoreGamesEntryOpensTheListOnce) {
  CopyResources();
  const auto settings = resources_ / "details" / "settings" / "Game.json";
  Json game = ReadJson(settings);
  game["isMoreGamesEnabled"] = true;
  game["moreGamesItems"] = Json::array({{{"gameName", "Other game"},
                                         {"gameLink", "https://play.google.com/store/apps/details?id=org.other"},
                                         {"gameDescription", ""},
                                         {"gamePicture", "ui/star"}}});
  WriteJson(settings, game);
  BootToMenu();
  CountBlups();
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/MoreGames"), "");
  ASSERT_EQ(Do(std::string("until ") + kContent + "/MoreGamesPopup/MoreGamesRow[0] 5"), "");
  EXPECT_EQ(Blups(), 1u);
  EXPECT_EQ(TextAt(std::string(kContent) + "/MoreGamesPopup/MoreGamesRow[0]/row/nameBack/name"), "Other game");
  EXPECT_EQ(Find(std::string(kFrame) + "/TitleBar/Close")->GetComponent<game::SpriteColor>()->key,
            game::ThemeColorEnum::Light);
}

// The small buttons of the screens answer a tap just below their drawn edge, inside their larger
// touch zone.
struct SmallButton {
  const char* name;
  std::string open;  // the click that shows it; empty: the level screen
  std::string path;
};

TEST_F(SmallButtonsTest, SmallButtonsAnswerATapBesideThem) {
  const SmallButton buttons[] = {
      {"popup close", "click Canvas/Menu/Buttons/Column/About", std::string(kFrame) + "/TitleBar/Close"},
      {"category back", "click Canvas/Menu/Buttons/Column/Play", "Canvas/Menu/Categories/Header/Back"},
      {"level menu", "", "Canvas/Game/TopMenu/Menu"},
  };
  BootToMenu();
  for (const SmallButton& small : buttons) {
    SCOPED_TRACE(small.name);
    if (small.open.empty()) {
      OpenLevelAt("fruit_veg", 1);
    } else {
      ASSERT_EQ(Do(small.open), "");
    }
    ASSERT_EQ(Do("until " + small.path + " 5"), "");
    engine::ui::Button* button = ButtonAt(small.path);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitUntilStill(*button));
    const engine::Object* zone = Find(small.path + "/Button Hit Zone");
    ASSERT_NE(zone, nullptr);
    const float drawn = button->gameObject().rect().rect().height;
    const float touched = zone->rect().rect().height;
    ASSERT_GT(touched, drawn);
    int presses = 0;
    button->onClick().AddListener([&presses] { ++presses; });
    // Halfway between the drawn edge and the zone's edge, in screen pixels.
    const engine::Rect onScreen = engine::ui::ScreenRectOf(*button);
    const float pixelsPerUnit = onScreen.height / drawn;
    const engine::Vec2 point{onScreen.x + onScreen.width / 2,
                             onScreen.y + onScreen.height + (touched - drawn) / 4 * pixelsPerUnit};
    TapAt(point);
    EXPECT_EQ(presses, 1);
  }
}

}  // namespace
