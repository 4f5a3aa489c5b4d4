#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "engine/gfx/Texture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Screen.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

const std::string kSettings = std::string(kContent) + "/SettingsPopup";

struct SwitchCase {
  const char* row;  // the settings row of the switch
  const char* preference;
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.row; }
};

class SettingsSwitchTest : public PlayFixture, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  void OpenSettings(const std::string& language = "english") {
    std::ofstream(DataFile("prefs.json")) << "{\"lang_chosen\": 1, \"language\": \"" << language << "\"}";
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
    ASSERT_EQ(Do("click Canvas/Menu/Buttons/Bottom/Settings"), "");
    ASSERT_EQ(Do("until " + kSettings + "/Music/Switch"), "");
    // The frame's opening animation is over well within two seconds.
    Frames(120);
  }

  // The colour drawn in the switch's left and right quarters, in its upper part.
  std::pair<engine::gfx::Color, engine::gfx::Color> SwitchSides(const std::string& row) {
    engine::gfx::Renderer& renderer = app_->renderer();
    renderer.BeginFrame(engine::gfx::Color::Black());
    engine::ui::DrawWorld(engine::World::Current(), renderer);
    const std::shared_ptr<engine::gfx::Texture> frame = renderer.ReadPixels();
    renderer.EndFrame();
    const engine::Rect area = engine::ui::Screen::ToScreenRect(Find(kSettings + "/" + row + "/Switch")->rect().WorldBounds());
    // Above the check the knob carries while on.
    const int y = frame->Height() - 1 - static_cast<int>(area.y + area.height * 0.3f);
    const auto at = [&](float share) {
      const engine::gfx::Color32 pixel = frame->GetPixel(static_cast<int>(area.x + area.width * share), y);
      return engine::gfx::Color(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f);
    };
    return {at(0.25f), at(0.75f)};
  }

  static bool Near(const engine::gfx::Color& drawn, const engine::gfx::Color& expected) {
    return std::abs(drawn.r - expected.r) < 0.06f && std::abs(drawn.g - expected.g) < 0.06f &&
           std::abs(drawn.b - expected.b) < 0.06f;
  }
  static engine::gfx::Color Theme(game::ThemeColorEnum key) { return Controller().GetColor(key); }
};

// A press moves the knob to the other side and turns the track to the other state's colour, drawn
// on the screen; the channel and its stored preference follow, and a restart shows the same.
TEST_P(SettingsSwitchTest, APressMovesTheKnobAndRecolorsTheTrack) {
  const SwitchCase& c = GetParam();
  OpenSettings();
  const engine::gfx::Color knob = Theme(game::ThemeColorEnum::LightText);
  const engine::gfx::Color on = Theme(game::ThemeColorEnum::Decorative);
  const engine::gfx::Color off = Theme(game::ThemeColorEnum::Normal);
  auto [left, right] = SwitchSides(c.row);
  EXPECT_TRUE(Near(left, on)) << "an on switch shows its track on the left";
  EXPECT_TRUE(Near(right, knob)) << "and its knob on the right";

  ASSERT_EQ(Do("click " + kSettings + "/" + c.row), "");
  Frames(3);
  std::tie(left, right) = SwitchSides(c.row);
  EXPECT_TRUE(Near(left, knob)) << "an off switch shows its knob on the left";
  EXPECT_TRUE(Near(right, off)) << "and its track in the off colour on the right";
  EXPECT_EQ(engine::Preferences::GetInt(c.preference, 1), 0);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Bottom/Settings"), "");
  ASSERT_EQ(Do("until " + kSettings + "/Music/Switch"), "");
  Frames(120);
  std::tie(left, right) = SwitchSides(c.row);
  EXPECT_TRUE(Near(left, knob)) << "the stored off state shows after a restart";
  EXPECT_TRUE(Near(right, off));

  ASSERT_EQ(Do("click " + kSettings + "/" + c.row), "");
  Frames(3);
  std::tie(left, right) = SwitchSides(c.row);
  EXPECT_TRUE(Near(left, on));
  EXPECT_TRUE(Near(right, knob));
  EXPECT_EQ(engine::Preferences::GetInt(c.preference, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest,
                         ::testing::Values(SwitchCase{"Music", "Music"}, SwitchCase{"Sounds", "Sounds"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.row); });

using SettingsSwitchShots = SettingsSwitchTest;

// Writes screenshots of the settings with music on and sounds off in every language at both screen
// sizes, when GLIMPSE_SHOTS names a folder: a look, not a check.
TEST_F(SettingsSwitchShots, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      width_ = width;
      height_ = height;
      driver_.reset();
      app_.reset();
      std::filesystem::remove(DataFile("prefs.json"));
      OpenSettings(language);
      ASSERT_EQ(Do("click " + kSettings + "/Sounds"), "");
      Frames(3);
      Do("screenshot " + dir + "/settings-" + language + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    }
  }
}

}  // namespace
