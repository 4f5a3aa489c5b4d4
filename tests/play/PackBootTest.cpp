#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "game/level/LevelStateController.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A player who chose English and has played one category to `currentLevel`.
class PackBootFixture : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    resources_ = kShippedResources;  // the real tree unless a test copies it
  }
  void SaveProgress(const std::string& folder, int currentLevel) {
    engine::files::Write(DataFile("prefs.json").string(), Json{{"language", "english"}, {"lang_chosen", 1}}.dump());
    const Json save = {{"coinsCount", 500},
                       {"ads", true},
                       {"levelsInfo", {{{"directoryName", folder}, {"currentLevel", currentLevel}}}}};
    engine::files::Write(DataFile("saves.json").string(), save.dump());
  }
  // Boots and waits on the main menu; false when the loading screen never went.
  bool BootToMenu() {
    if (!Start() || !BootToEnd()) return false;
    Frames(5);
    return true;
  }
  bool Shown(const std::string& path) const {
    engine::Object* object = Find(path);
    return object && object->activeInHierarchy();
  }
  // Lines of the log that contain `text`.
  size_t LoggedCount(const std::string& text) const {
    return static_cast<size_t>(std::count_if(Logged().begin(), Logged().end(),
                                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  // Opens the category panel from the main menu, then the subcategory that holds `folder` when it
  // is unlocked; true when that subcategory is open.
  bool OpenSubcategoryOf(const std::string& folder) {
    EXPECT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
    Frames(3);
    const auto& subCategories = *Controller().SubCategories;
    for (size_t i = 0; i < subCategories.size(); ++i) {
      const auto& members = subCategories[i].subcategories;
      if (std::find(members.begin(), members.end(), folder) == members.end()) continue;
      if (!subCategories[i].isUnlocked) return false;
      EXPECT_EQ(Do("click " + ButtonPath(subCategories[i].localizedTitle)), "");
      Frames(3);
      return true;
    }
    return false;
  }
  // Path of the button that shows `localizedName` in the opened panel; empty when there is none.
  std::string ButtonPath(const std::string& localizedName) const {
    const auto& buttons = Find(kButtons)->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const std::string path = std::string(kButtons) + "/CategoryButton[" + std::to_string(i) + "]";
      if (TextAt(path + "/Name/Text") == localizedName) return path;
    }
    return "";
  }
  const engine::gfx::Sprite* ButtonPicture(const std::string& localizedName) const {
    engine::Object* icon = Find(ButtonPath(localizedName) + "/Icon/Image");
    return icon ? icon->GetComponent<engine::ui::Image>()->sprite().get() : nullptr;
  }
};

// One category of the shipped pack, saved at its last level or past it (completed).
struct PackPoint {
  std::string folder;
  int currentLevel = 0;
  bool completed = false;
  friend void PrintTo(const PackPoint& point, std::ostream* out) {
    *out << point.folder << " at level " << point.currentLevel;
  }
};

std::vector<PackPoint> EveryCategoryAtItsEnd() {
  std::vector<PackPoint> points;
  const Json content = ReadJson(kShippedResources / "details" / "localizations" / "english.json");
  for (const auto& category : content["tasksData"]) {
    const std::string folder = category["folderName"];
    const int levels = static_cast<int>(category["Levels"].size());
    points.push_back({folder, levels, false});
    points.push_back({folder, levels + 1, true});
  }
  return points;
}

class PackBootTest : public PackBootFixture, public ::testing::WithParamInterface<PackPoint> {};

INSTANTIATE_TEST_SUITE_P(Pack, PackBootTest, ::testing::ValuesIn(EveryCategoryAtItsEnd()),
                         [](const ::testing::TestParamInfo<PackPoint>& info) {
                           return info.param.folder + (info.param.completed ? "_completed" : "_lastLevel");
                         });

// Whatever the last level holds (no picture, four pictures, answer variants), a save there or past
// it must still boot to the menu and show the category tree.
TEST_P(PackBootTest, BootsToTheMenuWithoutAnError) {
  const PackPoint& point = GetParam();
  SaveProgress(point.folder, point.currentLevel);
  ASSERT_TRUE(BootToMenu());
  EXPECT_FALSE(Shown(kPopup)) << TextAt(std::string(kPopup) + "/Wrapper/Frame/TitleBar/Title");
  EXPECT_TRUE(Shown("Canvas/Menu/Buttons/Column/Play"));
  const game::Category category = Controller().GetCategoryByName(point.folder);
  EXPECT_EQ(category.isComplete, point.completed);
  EXPECT_EQ(category.previousLevel.index, point.currentLevel - 1);

  // The panel draws a picture for every button it shows.
  if (OpenSubcategoryOf(point.folder)) EXPECT_NE(ButtonPicture(category.localizedName), nullptr);
  EXPECT_FALSE(Shown(kPopup));
}

// Two ways a shipped picture can be unusable; each is logged by the loader.
struct BadPicture {
  std::string name;
  std::function<void(const fs::path& picture)> spoil;
  std::function<std::string(const std::string& level)> logged;
  friend void PrintTo(const BadPicture& bad, std::ostream* out) { *out << bad.name; }
};

// Rewrites the size in a PNG's header; its few real pixels are never decoded.
void DeclareHugeSize(const fs::path& picture) {
  std::string bytes = *engine::files::ReadText(picture.string());
  for (int offset : {16, 20}) {
    const std::uint32_t size = 20000;
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(size >> (24 - 8 * i));
  }
  engine::files::Write(picture.string(), bytes);
}

class BadPictureTest : public PackBootFixture, public ::testing::WithParamInterface<BadPicture> {};

INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictureTest,
    ::testing::Values(
        BadPicture{"Deleted", [](const fs::path& picture) { fs::remove(picture); },
                   [](const std::string& level) { return "no picture at 'content/food/fruit_veg/" + level + "'"; }},
        BadPicture{"Huge", DeclareHugeSize,
                   [](const std::string& level) {
                     return "fruit_veg/" + level + ".png': 20000 x 20000 pixels is beyond the limit of 4096 x 4096";
                   }}),
    [](const ::testing::TestParamInfo<BadPicture>& info) { return info.param.name; });

TEST_P(BadPictureTest, ShowsTheDefaultPictureAndIsLoggedOnce) {
  CopyResources();
  const fs::path folder = resources_ / "content" / "food" / "fruit_veg";
  GetParam().spoil(folder / "3.png");  // the last solved level: the category button's picture
  GetParam().spoil(folder / "4.png");  // the current level
  const std::string solvedLine = GetParam().logged("3");
  const std::string currentLine = GetParam().logged("4");
  ExpectLogged(solvedLine);
  ExpectLogged(currentLine);
  SaveProgress("fruit_veg", 4);
  ASSERT_TRUE(BootToMenu());
  EXPECT_FALSE(Shown(kPopup));
  const std::string name = Controller().GetCategoryByName("fruit_veg").localizedName;

  // The category panel shows its default picture, however often it is drawn.
  const auto noImage = engine::Resources::Load<engine::gfx::Sprite>("ui/no_image");
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(OpenSubcategoryOf("fruit_veg"));
    EXPECT_EQ(ButtonPicture(name), noImage.get());
    ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
    ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
    Frames(3);
  }

  // The level screen plays the current level on the no-image background.
  ASSERT_TRUE(OpenSubcategoryOf("fruit_veg"));
  ASSERT_EQ(Do("click " + ButtonPath(name)), "");
  WaitUntilPlayable();
  ASSERT_EQ(game::LevelStateController::currentLevel.index, 4);
  engine::Object* picture = Find("Canvas/Game/Task/Card/TaskImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetComponent<engine::ui::Image>()->sprite(), noImage);
  EXPECT_FALSE(Shown(kPopup));

  EXPECT_EQ(LoggedCount(solvedLine), 1u);
  EXPECT_EQ(LoggedCount(currentLine), 1u);
}

// The level before one without a picture has nothing to preload: no load is tried, nothing logged.
TEST_F(PackBootFixture, NoPreloadForTheLevelWithoutAPicture) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const int riddle = FirstLevelWithoutPicture("fruit_veg");
  ASSERT_GT(riddle, 1);
  OpenLevelAt("fruit_veg", riddle - 1);
  Frames(5 * 60);
}

}  // namespace
