/*
 * Checks that a four-picture level shows the same sprites wherever they appear. One test plays a
 * level through: it takes the level's sprites from the resource manager, then compares them with
 * the level grid, the zoom, the win popup and, pixel by pixel, the combined thumbnail in the
 * category tree. The parameterized test opens the category's four-picture levels one after another
 * in five languages. Both rest on the same helpers, which read the scene through object paths and
 * the current level through static game state, so a level must be open before its pictures are
 * asked for.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/menus/ZoomImage.h"
#include "game/modes/FourImagesManager.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/LevelColor.h"
#include "game/services/Utils.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using Pictures = std::vector<std::shared_ptr<engine::gfx::Sprite>>;

const char* kFourPicturesFolder = "four_pictures";
// The grid paths depend on the scene hierarchy, and kLevelGrid is built from kCard, so kCard has
// to be defined first.
const std::string kCard = "Canvas/Game/Task/Card/TaskImage";
const std::string kLevelGrid = kCard + "/FourPictures";
const std::string kWinGrid = "Canvas/Popups/WinPopup/WinCanvas/Picture/FourPictures";

class FourPicturesTest : public LevelPlayFixture {
 protected:
  // Reads whatever currentLevel holds at the time of the call, so the result changes once another
  // level is opened.
  static Pictures LevelPictures() {
    return Controller().ResourcesManager().Get<game::LevelImagesResource>(game::LevelStateController::currentLevel)->GetAll();
  }

  // The sprites the grid at `path` shows, in its images' order.
  Pictures Shown(const std::string& path) const {
    // A missing grid or manager gives an empty list, while an image slot that is null keeps its
    // place as a null sprite, so positions still match the level's pictures.
    Pictures shown;
    engine::Object* grid = Find(path);
    auto* manager = grid ? grid->GetComponent<game::FourImagesManager>() : nullptr;
    if (!manager) return shown;
    for (const auto& image : manager->images) shown.push_back(image ? image->sprite() : nullptr);
    return shown;
  }

  // Opens the level screen on level `index` of the category, as far as its picture is shown.
  void OpenPicturesOf(int index) {
    // The level index is stored before the scene loads, so that the level screen opens on it. The
    // wait then ends when the grid can be found; an empty reply from Do means the step succeeded.
    StoreLevel(kFourPicturesFolder, index);
    Controller().CurrentCategory = Controller().GetCategoryByName(kFourPicturesFolder);
    engine::World::Current().LoadScene(1);
    ASSERT_EQ(Do("until " + kLevelGrid + " 5"), "");
  }

  // The button of the category tree whose name reads `name`.
  std::string ButtonNamed(const std::string& name) const {
    engine::Object* buttons = Find(kButtons);
    if (!buttons) return "";
    // The index in the path counts the children of the button container, and the first matching
    // text wins. An empty string means no button matched.
    for (size_t i = 0; i < buttons->childCount(); ++i) {
      const std::string path = std::string(kButtons) + "/CategoryButton[" + std::to_string(i) + "]";
      if (TextAt(path + "/Name/Text") == name) return path;
    }
    return "";
  }
};

TEST_F(FourPicturesTest, PlayedZoomedWonAndShownCombinedInTheCategoryTree) {
  // English is needed further down, where a button is looked up by the literal text "Fun".
  WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
  OpenLevel(kFourPicturesFolder);

  const Pictures pictures = LevelPictures();
  ASSERT_EQ(pictures.size(), 4u);
  // The vectors hold shared pointers, so this compares sprite identity and order, not pixel
  // content.
  EXPECT_EQ(Shown(kLevelGrid), pictures);
  for (int i = 1; i <= 4; ++i) {
    engine::Object* cell = Find(kLevelGrid + "/Picture" + std::to_string(i));
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_TRUE(cell->GetComponent<engine::ui::Image>()->raycastTarget()) << i;
    auto* zoom = cell->GetComponent<game::ImageToZoom>();
    EXPECT_TRUE(zoom && zoom->isActiveAndEnabled()) << i;
  }
  // The card behind them takes the level colour at 0.6 and zooms nothing itself.
  engine::Object* card = Find(kCard);
  ASSERT_NE(card->GetComponent<game::LevelColor>(), nullptr);
  EXPECT_FLOAT_EQ(card->GetComponent<engine::ui::Image>()->color().a, 0.6f);
  EXPECT_FALSE(card->GetComponent<game::ImageToZoom>()->isActiveAndEnabled());

  ASSERT_EQ(Do("click " + kLevelGrid + "/Picture3"), "");
  ASSERT_EQ(Do("until Canvas/ZoomImage 2"), "");
  // Cell names count from 1 and the vector from 0, so Picture3 must zoom pictures[2].
  EXPECT_EQ(Find("Canvas/ZoomImage")->GetComponent<game::ZoomImage>()->image->sprite(), pictures[2]);
  ASSERT_EQ(Do("key escape"), "");
  Frames(1);
  EXPECT_EQ(Find("Canvas/ZoomImage"), nullptr);

  ClickWord(game::LevelStateController::rightAnswer);
  ASSERT_EQ(Do("until " + kWinGrid + " 5"), "");
  auto* cells = Find(kWinGrid)->GetComponent<engine::ui::GridLayoutGroup>();
  // Two neighbouring cells and the gap between them span 160 + 5 + 160 = 325 units.
  EXPECT_EQ(cells->cellSize().x, 160);
  EXPECT_EQ(cells->cellSize().y, 160);
  EXPECT_EQ(cells->spacing().x, 5);
  EXPECT_EQ(cells->spacing().y, 5);
  EXPECT_EQ(Shown(kWinGrid), pictures);

  // Back in the menu the category shows its last solved level: the four pictures in one.
  engine::World::Current().LoadScene(0);
  ASSERT_EQ(Do("until Canvas/Menu/Buttons/Column/Play"), "");
  Frames(5);  // the menu wires its buttons once the sounds are set up
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(3);
  const std::string fun = ButtonNamed("Fun");
  ASSERT_FALSE(fun.empty());
  ASSERT_EQ(Do("click " + fun), "");
  Frames(3);
  // The same container is searched again after the click, now for the category under its localized
  // name.
  const std::string category = ButtonNamed(Controller().GetCategoryByName(kFourPicturesFolder).localizedName);
  ASSERT_FALSE(category.empty());
  const auto& thumbnail = Find(category + "/Icon/Image")->GetComponent<engine::ui::Image>()->sprite();
  ASSERT_TRUE(thumbnail && thumbnail->texture);
  ASSERT_EQ(thumbnail->texture->Width(), 360);
  ASSERT_EQ(thumbnail->texture->Height(), 360);
  // The combined picture is built anew here, so pixels are compared instead of pointers. The
  // length comes from the thumbnail, 360 x 360 = 129600 pixels, and the expected texture must hold
  // at least that many.
  const auto expected = game::Utils::CombineFourPictures(pictures);
  EXPECT_TRUE(std::equal(thumbnail->texture->RawPixels().begin(), thumbnail->texture->RawPixels().end(),
                         expected->texture->RawPixels().begin()));
}

struct PackLanguage {
  const char* language;
};

// GoogleTest finds this overload by argument type and prints the language instead of the struct's
// raw bytes.
void PrintTo(const PackLanguage& pack, std::ostream* out) { *out << pack.language; }

class FourPicturesPackTest : public FourPicturesTest, public testing::WithParamInterface<PackLanguage> {};

// Every four-picture level of the shipped pack has its pictures N, N_2, N_3 and N_4 and opens on
// the level screen with all four cells filled.
TEST_P(FourPicturesPackTest, EveryLevelOpensWithFourFilledPictures) {
  const std::string language = GetParam().language;
  width_ = 270;
  height_ = 480;
  // The raw string pieces join into JSON such as {"lang_chosen": 1, "language": "french"}.
  WritePreferences(R"({"lang_chosen": 1, "language": ")" + language + R"("})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // A copy, so the loop over its levels does not depend on the controller's CurrentCategory, which
  // OpenPicturesOf reassigns on each pass.
  const game::Category category = Controller().GetCategoryByName(kFourPicturesFolder);
  ASSERT_FALSE(category.Levels.empty());
  const auto folder = std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / "content" / "fun" / kFourPicturesFolder;
  // Counts the four-picture levels visited; without the final check, a category holding only other
  // modes would pass untested.
  int levels = 0;
  for (const game::Level& level : category.Levels) {
    if (level.gameType != game::GameMode::FourImages) continue;
    ++levels;
    const std::string n = std::to_string(level.index);
    SCOPED_TRACE(language + " level " + n);
    // Level 7, for example, needs 7.png, 7_2.png, 7_3.png and 7_4.png.
    for (const std::string& name : {n, n + "_2", n + "_3", n + "_4"}) {
      EXPECT_TRUE(std::filesystem::exists(folder / (name + ".png"))) << name;
    }
    OpenPicturesOf(level.index);
    const Pictures shown = Shown(kLevelGrid);
    ASSERT_EQ(shown, LevelPictures());
    // Equality would also hold for null sprites in matching slots, so each picture must have a
    // texture with pixels too.
    for (const auto& picture : shown) EXPECT_TRUE(picture && picture->texture && !picture->texture->Empty());
  }
  EXPECT_GT(levels, 0);
}

// The language becomes the test name's suffix, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Pack, FourPicturesPackTest,
                         testing::Values(PackLanguage{"english"}, PackLanguage{"french"}, PackLanguage{"german"},
                                         PackLanguage{"russian"}, PackLanguage{"spanish"}),
                         [](const testing::TestParamInfo<PackLanguage>& info) { return std::string(info.param.language); });

}  // namespace
