#include <gtest/gtest.h>

#include <filesystem>

#include "LauncherProcess.h"
#include "engine/core/Json.h"
#include "engine/gfx/ImageCodec.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::gfx::Color32;

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("glimpse_launcher_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Headless(std::vector<std::string> more) const {
    std::vector<std::string> arguments{"--headless", "--scene", "2", "--seed", "7", "--data-dir", (dir_ / "data").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  fs::path dir_;
};

const Json* FindObject(const Json& dump, const std::string& path) {
  for (const Json& object : dump["objects"])
    if (object["path"] == path) return &object;
  return nullptr;
}

// Pixels in the screen-space box (origin top-left) for which `wanted` holds.
int CountPixels(const engine::gfx::Texture& shot, int left, int top, int width, int height,
                bool (*wanted)(Color32)) {
  int count = 0;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (wanted(shot.GetPixel(x, shot.Height() - 1 - y))) ++count;
  return count;
}

TEST_F(LauncherTest, ScriptOverStandardInputDrivesTheDemo) {
  LauncherProcess glimpse(Headless({"--script", "-"}));
  ASSERT_TRUE(glimpse.started());
  // Each answer arrives before the next command is sent: the driver reads line by line.
  glimpse.Send("until Canvas/Button");
  EXPECT_EQ(glimpse.ReadLine(), "ok");
  glimpse.Send("# comments and blank lines get no answer");
  glimpse.Send("");
  for (int i = 0; i < 3; ++i) {
    glimpse.Send("click Canvas/Button");
    EXPECT_EQ(glimpse.ReadLine(), "ok");
  }
  glimpse.Send("dump -");
  const auto line = glimpse.ReadLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(glimpse.ReadLine(), "ok");
  const Json dump = Json::parse(*line);
  const Json* label = FindObject(dump, "Canvas/Button/Label");
  ASSERT_TRUE(label) << *line;
  EXPECT_EQ((*label)["text"], "Clicks: 3");
  EXPECT_EQ((*label)["active"], true);
  const Json* button = FindObject(dump, "Canvas/Button");
  ASSERT_TRUE(button);
  EXPECT_EQ((*button)["interactable"], true);
  EXPECT_EQ((*button)["components"], Json::parse(R"(["Image", "Button", "DemoClickCounter"])"));
  EXPECT_EQ((*FindObject(dump, "Canvas/Picture"))["sprite"], "Prefabs/DemoPicture");

  const fs::path shot = dir_ / "scripted.png";
  glimpse.Send("screenshot " + shot.string());
  EXPECT_EQ(glimpse.ReadLine(), "ok");
  EXPECT_TRUE(engine::gfx::image::DecodeFile(shot));
  glimpse.Send("quit");
  EXPECT_EQ(glimpse.ReadLine(), "ok");
  EXPECT_EQ(glimpse.Wait(), 0);
}

TEST_F(LauncherTest, FailingCommandEndsTheRunWithStatusOne) {
  struct Case {
    const char* command;
    const char* answer;
  };
  const std::vector<Case> cases{
      {"click Canvas/Missing/Deeper", "error: no object at 'Canvas/Missing/Deeper' ('Canvas' has no child 'Missing')"},
      {"until Canvas/Missing 0.2", "error: no object at 'Canvas/Missing' ('Canvas' has no child 'Missing') after 0.2 s"},
      {"click Nowhere", "error: no object at 'Nowhere' (no scene root 'Nowhere')"},
      {"frames many", "error: usage: frames N"},
      {"jump", "error: unknown command 'jump'"},
  };
  for (const auto& c : cases) {
    LauncherProcess glimpse(Headless({"--script", "-"}));
    glimpse.Send(c.command);
    glimpse.Send("frames 1");  // never reached
    EXPECT_EQ(glimpse.ReadLine(), c.answer) << c.command;
    EXPECT_EQ(glimpse.ReadLine(), std::nullopt) << c.command;
    EXPECT_EQ(glimpse.Wait(), 1) << c.command;
  }
}

TEST_F(LauncherTest, HeadlessScreenshotShowsTheDemoTextAndPicture) {
  const fs::path shot = dir_ / "shot.png";
  LauncherProcess glimpse(Headless({"--frames", "120", "--screenshot", shot.string()}));
  glimpse.CloseInput();
  ASSERT_EQ(glimpse.Wait(), 0);
  auto picture = engine::gfx::image::DecodeFile(shot);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->Width(), 540);
  ASSERT_EQ(picture->Height(), 960);

  // Boxes from assets/Scenes/Demo.json (canvas 540 × 960, one unit a pixel).
  auto background = [](Color32 c) { return c == Color32{0x1E, 0x2A, 0x44, 255}; };
  auto sun = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 90; };
  auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  auto darkOnOrange = [](Color32 c) { return c.r < 120 && c.b > c.r; };
  const int total = 540 * 960;
  EXPECT_GT(CountPixels(*picture, 0, 0, 540, 960, background), total / 2) << "the background fills the screen";
  EXPECT_GT(CountPixels(*picture, 230, 370, 80, 80, sun), 5000) << "the picture's sun in the middle";
  EXPECT_GT(CountPixels(*picture, 20, 90, 500, 80, white), 800) << "the title's glyphs";
  EXPECT_EQ(CountPixels(*picture, 20, 20, 500, 60, white), 0) << "nothing above the title";
  EXPECT_GT(CountPixels(*picture, 120, 672, 300, 76, darkOnOrange), 500) << "the button label's glyphs";
}

}  // namespace
