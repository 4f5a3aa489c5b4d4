#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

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

  // The fixed scene and seed make runs repeatable, and the data folder keeps them away from the
  // user's own; `more` is appended after these.
  std::vector<std::string> Headless(std::vector<std::string> more) const {
    std::vector<std::string> arguments{"--headless", "--scene", "2", "--seed", "7", "--data-dir", (dir_ / "data").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  // A copy of the built-in resource tree to break.
  fs::path CopyResources() const {
    // Tests damage this copy, never the source tree, and teardown removes it along with the
    // scratch folder.
    const fs::path tree = dir_ / "Resources";
    fs::copy(fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources", tree, fs::copy_options::recursive);
    return tree;
  }
  // Runs the scene for a few frames on `tree`; the exit status, -1 when it did not end in time.
  int RunOn(const fs::path& tree, const char* scene) const {
    // --frames 20 makes the launcher end by itself. A crash by signal also gives -1, so a caller
    // that expects 0 catches crashes and hangs alike.
    LauncherProcess glimpse({"--headless", "--scene", scene, "--seed", "7", "--frames", "20", "--data-dir",
                             (dir_ / "data").string(), "--resources", tree.string()});
    glimpse.CloseInput();
    return glimpse.Wait(std::chrono::seconds(20));
  }

  fs::path dir_;
};

// The result points into `dump`, which must outlive it; null means that no object has this path.
const Json* FindObject(const Json& dump, const std::string& path) {
  for (const Json& object : dump["objects"])
    if (object["path"] == path) return &object;
  return nullptr;
}

// Pixels in the screen-space box (origin top-left) for which `wanted` holds.
int CountPixels(const engine::gfx::Texture& shot, int left, int top, int width, int height,
                bool (*wanted)(Color32)) {
  // GetPixel counts rows from the bottom while the box counts from the top, hence the flip: in a
  // picture 960 high, y = 0 reads row 959.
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
  // An answer to either of these two lines would shift the later reads, and the "ok" of a click
  // would then be read in place of the dump.
  glimpse.Send("# comments and blank lines get no answer");
  glimpse.Send("");
  for (int i = 0; i < 3; ++i) {
    glimpse.Send("click Canvas/Button");
    EXPECT_EQ(glimpse.ReadLine(), "ok");
  }
  glimpse.Send("dump -");
  // The dump comes as a single line of JSON, followed by the usual "ok" on a line of its own.
  const auto line = glimpse.ReadLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(glimpse.ReadLine(), "ok");
  const Json dump = Json::parse(*line);
  const Json* label = FindObject(dump, "Canvas/Button/Label");
  ASSERT_TRUE(label) << *line;
  // One count for each of the three clicks, so none was lost or doubled between the commands.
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
  // Decoded as soon as "ok" has arrived, so the file must be complete before the launcher answers.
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
  // The lookup errors name the first step that failed: for Canvas/Missing/Deeper that is 'Missing'
  // under 'Canvas', and Deeper is not mentioned as a cause. `until` retries first and adds the
  // time it waited.
  const std::vector<Case> cases{
      {"click Canvas/Missing/Deeper", "error: no object at 'Canvas/Missing/Deeper' ('Canvas' has no child 'Missing')"},
      {"until Canvas/Missing 0.2", "error: no object at 'Canvas/Missing' ('Canvas' has no child 'Missing') after 0.2 s"},
      {"click Nowhere", "error: no object at 'Nowhere' (no scene root 'Nowhere')"},
      {"frames many", "error: usage: frames N"},
      {"jump", "error: unknown command 'jump'"},
      // An index past int's range names no object.
      {"click Canvas[99999999999]", "error: no object at 'Canvas[99999999999]' (no scene root 'Canvas[99999999999]')"},
      // Not numbers: the content would vanish to NaN, the wait would never end.
      {"scroll Canvas/Button nan", "error: usage: scroll PATH NOTCHES"},
      {"wait inf", "error: usage: wait SECONDS"},
  };
  for (const auto& c : cases) {
    LauncherProcess glimpse(Headless({"--script", "-"}));
    glimpse.Send(c.command);
    glimpse.Send("frames 1");  // never reached
    EXPECT_EQ(glimpse.ReadLine(), c.answer) << c.command;
    // No second line means that "frames 1" was not answered; the exit status then shows that the
    // process ended rather than fell silent.
    EXPECT_EQ(glimpse.ReadLine(), std::nullopt) << c.command;
    EXPECT_EQ(glimpse.Wait(), 1) << c.command;
  }
}

// One game owns a persistent folder at a time, or two would each replace the other's save: a second
// start on the folder says so and stops with status 1. Once the owner is gone, killed even, the
// folder can be taken again.
TEST_F(LauncherTest, ASecondGameOnTheSameDataFolderIsRefused) {
  auto owner = std::make_unique<LauncherProcess>(Headless({"--script", "-"}));
  owner->Send("until Canvas/Button");
  ASSERT_EQ(owner->ReadLine(), "ok");
  const fs::path errors = dir_ / "second.txt";
  {
    LauncherProcess second(Headless({"--frames", "5"}), errors.string());
    second.CloseInput();
    EXPECT_EQ(second.Wait(), 1);
  }
  std::ifstream said(errors);
  const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("the data folder " + (dir_ / "data").string() + " is in use by another running game"),
            std::string::npos)
      << message;

  owner.reset();  // SIGKILL: no chance to let go of anything itself
  LauncherProcess next(Headless({"--frames", "5"}));
  next.CloseInput();
  EXPECT_EQ(next.Wait(), 0);
}

// 100000 × 100000 is ten thousand million pixels, 40 GB at four bytes each. The status is 2, which
// sets a refused start apart from the 1 of a failed script command.
TEST_F(LauncherTest, AnOffScreenSizeOfGigabytesIsRefused) {
  LauncherProcess glimpse(Headless({"--width", "100000", "--height", "100000"}));
  glimpse.CloseInput();
  EXPECT_EQ(glimpse.Wait(), 2);
}

// A publisher's resource tree whose layout numbers or nine-slice borders are absurd: the start
// menu still boots and draws, however broken it looks.
TEST_F(LauncherTest, AbsurdLayoutAndBordersAreDrawnWithoutFaults) {
  const fs::path tree = CopyResources();
  // 3e38 is still a finite float, the largest being about 3.4e38, but doubling it overflows to
  // infinity, so sums of borders are put to the test as well as single values.
  for (const auto& entry : fs::recursive_directory_iterator(tree / "ui"))
    if (entry.path().string().ends_with(".sprite.json"))
      std::ofstream(entry.path()) << R"({"border": [1e30, -1e30, 3e38, -3e38]})";
  // Every number of every template far off any screen, one way and then the other.
  const auto everyNumber = [](Json& json, double value, const auto& self) -> void {
    // Walks the whole tree and replaces numbers only; strings, booleans and keys survive, so the
    // template keeps its structure. The lambda receives itself as `self` because it has no name to
    // call itself by.
    if (json.is_number()) json = value;
    if (json.is_structured())
      for (Json& child : json) self(child, value, self);
  };
  // The second round reads the files the first one wrote. That is harmless, as each number is
  // replaced again and no 1e30 remains.
  for (const double value : {1e30, -1e30}) {
    for (const auto& entry : fs::directory_iterator(tree / "Prefabs")) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      Json prefab = Json::parse(in, nullptr, false);
      // Closed before the same path is opened for writing, which empties the file.
      in.close();
      everyNumber(prefab, value, everyNumber);
      std::ofstream(entry.path()) << prefab.dump();
    }
    for (const char* scene : {"0", "2"}) EXPECT_EQ(RunOn(tree, scene), 0) << "scene " << scene << ", every number " << value;
  }
}

TEST_F(LauncherTest, PicturesCutShortAreRefusedRatherThanReadForEver) {
  const fs::path tree = CopyResources();
  // Cut in half, mid-chunk: the decoder left alone would read these for ever.
  for (const char* picture : {"ui/button.png", "ui/bar.png", "ui/letter_tile.png"}) {
    const fs::path file = tree / picture;
    // The header at the front survives the cut, so the file still looks like a picture and fails
    // only further in.
    fs::resize_file(file, fs::file_size(file) / 2);
  }
  // A decoder that never returned would use up the 20 seconds of RunOn and give -1 instead of 0.
  EXPECT_EQ(RunOn(tree, "0"), 0);  // the start menu's buttons and bars
}

TEST_F(LauncherTest, HeadlessScreenshotShowsTheDemoTextAndPicture) {
  const fs::path shot = dir_ / "shot.png";
  LauncherProcess glimpse(Headless({"--frames", "120", "--screenshot", shot.string()}));
  glimpse.CloseInput();
  ASSERT_EQ(glimpse.Wait(), 0);
  auto picture = engine::gfx::image::DecodeFile(shot);
  ASSERT_TRUE(picture);
  // No size was passed, so these are the launcher's defaults, and the pixel boxes below depend on
  // them.
  ASSERT_EQ(picture->Width(), 540);
  ASSERT_EQ(picture->Height(), 960);

  // Boxes from assets/Scenes/Demo.json (canvas 540 × 960, one unit a pixel).
  auto background = [](Color32 c) { return c == Color32{0x1E, 0x2A, 0x44, 255}; };
  // These tests capture nothing, which lets them convert to the plain function pointer CountPixels
  // takes. They accept ranges instead of exact colours, so blended edge pixels can count too.
  auto sun = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 90; };
  auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // Orange has far more red than blue, so asking for more blue than red keeps the button's own
  // face out of the count.
  auto darkOnOrange = [](Color32 c) { return c.r < 120 && c.b > c.r; };
  const int total = 540 * 960;
  EXPECT_GT(CountPixels(*picture, 0, 0, 540, 960, background), total / 2) << "the background fills the screen";
  // The box holds 80 × 80 = 6400 pixels, so more than 5000 means the sun fills over three quarters
  // of it.
  EXPECT_GT(CountPixels(*picture, 230, 370, 80, 80, sun), 5000) << "the picture's sun in the middle";
  EXPECT_GT(CountPixels(*picture, 20, 90, 500, 80, white), 800) << "the title's glyphs";
  // This strip covers rows 20 to 79 and the title's box starts at row 90, so a title drawn too
  // high would show up here.
  EXPECT_EQ(CountPixels(*picture, 20, 20, 500, 60, white), 0) << "nothing above the title";
  EXPECT_GT(CountPixels(*picture, 120, 672, 300, 76, darkOnOrange), 500) << "the button label's glyphs";
}

}  // namespace
