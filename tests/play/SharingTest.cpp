/*
 * Plays levels with sharing switched on and checks the picture the share button captures: where
 * the button sits, what file appears, and which older file goes away. Each press is followed
 * through the "scr" preference, which names the latest capture in the data folder. A press
 * therefore has to be waited out before the next one, since the name it leaves behind is the
 * starting point of the following wait.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Preferences.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;

constexpr const char* kHintButtons = "Canvas/Popups/HintsPopup/Buttons";
constexpr const char* kShare = "Canvas/Popups/HintsPopup/Buttons/Extras/Share";

// Edges may touch: a rectangle counts as inside itself.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// A level of a game whose settings turn sharing on.
class SharingTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    // The setting is changed in a copy of the resources, before any test opens a level. The
    // reading stream is a temporary, closed at the end of its statement, so the file is free when
    // it is then truncated and rewritten.
    const auto file = CopyResources() / "details" / "settings" / "Game.json";
    auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
    settings["sharing"] = true;
    std::ofstream(file) << settings.dump(1);
  }

  // Presses "Ask friends" and runs frames until the capture it asks for has been written.
  std::string ShareAndWaitForCapture() {
    // Remembered before the press, so that a name left by an earlier capture does not end the
    // wait.
    const std::string before = engine::Preferences::GetString("scr");
    EXPECT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
    Frames(20);
    EXPECT_EQ(Do("click " + std::string(kShare)), "");
    EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
    // The capture waits for real time as well as frames: a busy machine runs fewer frames a second.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
      Frames(1);
      const std::string name = engine::Preferences::GetString("scr");
      // A new name alone is not enough: the file must exist and the level be unpaused, so the
      // caller can read the picture and go on playing.
      if (name != before && std::filesystem::exists(DataFile(name)) && !LevelStateController::isPaused) return name;
    }
    ADD_FAILURE() << "no capture 30 s after pressing Ask friends";
    // The failure above does not stop the test, so callers assert that the name is not empty.
    return "";
  }

  std::vector<std::string> Captures() const {
    std::vector<std::string> names;
    // Directory order is unspecified, so a comparison with a list is dependable only for one name
    // at most.
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "data")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("screen", 0) == 0 && entry.path().extension() == ".png") names.push_back(name);
    }
    return names;
  }
};

TEST_F(SharingTest, TheShareButtonSitsInsideTheHintsPanel) {
  OpenLevel("fruit_veg");
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(20);
  ASSERT_NE(Find(kShare), nullptr);
  const engine::Rect share = Find(kShare)->rect().WorldBounds();
  EXPECT_TRUE(Inside(share, Find(kHintButtons)->rect().WorldBounds()));
  for (const char* hint : {"Reveal", "Remove", "Solve"}) {
    EXPECT_FALSE(share.Overlaps(Find(std::string(kHintButtons) + "/" + hint)->rect().WorldBounds())) << hint;
  }
}

TEST_F(SharingTest, AskFriendsCapturesTheLevelIntoTheDataFolderKeepingOnlyTheLastCapture) {
  OpenLevel("fruit_veg");
  const std::string first = ShareAndWaitForCapture();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.rfind("screen", 0), 0u) << first;
  EXPECT_EQ(std::filesystem::path(first).extension(), ".png");
  const auto picture = engine::gfx::image::DecodeFile(DataFile(first));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 540);
  EXPECT_EQ(picture->Height(), 960);

  const std::string second = ShareAndWaitForCapture();
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second, first);
  // The first file must be gone, not merely unnamed by the preference.
  EXPECT_EQ(Captures(), std::vector<std::string>{second});
  // Play goes on after the capture.
  ClickWord(RightAnswer());
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
}

// The capture preference is a file anyone can edit: whatever it names, only a picture the game
// captured itself is ever deleted.
TEST_F(SharingTest, OnlyTheGamesOwnCaptureIsEverDeleted) {
  struct Case {
    std::string preference;
    std::filesystem::path file;  // what the preference names
    bool deleted;
  };
  // Only "screen", digits and ".png" together count as a capture: "screen.png" lacks the digits
  // and "screen12a.png" has a letter among them. "../x" climbs from the data folder to the root.
  const Case cases[] = {
      {"saves.json", DataFile("saves.json"), false},
      {"birds_bugsmask.png", DataFile("birds_bugsmask.png"), false},
      {"ad-network.json", DataFile("ad-network.json"), false},
      {"screen.png", DataFile("screen.png"), false},
      {"screen12a.png", DataFile("screen12a.png"), false},
      {"../x", root_ / "x", false},
      {(root_ / "elsewhere.png").string(), root_ / "elsewhere.png", false},
      {"screen638400000000000000.png", DataFile("screen638400000000000000.png"), true},
  };
  ExpectLogged("Leaving alone a file the game did not capture: ");
  OpenLevel("fruit_veg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preference);
    // A file already there keeps its contents.
    if (!std::filesystem::exists(c.file)) std::ofstream(c.file) << "not to be lost";
    engine::Preferences::SetString("scr", c.preference);
    const std::string capture = ShareAndWaitForCapture();
    ASSERT_FALSE(capture.empty());
    EXPECT_EQ(std::filesystem::exists(c.file), !c.deleted);
    EXPECT_EQ(engine::Preferences::GetString("scr"), capture) << "the preference names the new capture only";
  }
}

}  // namespace
