#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Files.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "game/menus/Gallery.h"
#include "game/menus/LoadingCircle.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const std::string kGallery = "Canvas/Gallery";
const std::string kLeft = kGallery + "/Body/Answer/ArrowLeft";
const std::string kRight = kGallery + "/Body/Answer/ArrowRight";


// The categories of the shipped English pack, in content order, with their level counts.
std::vector<std::pair<std::string, int>> PackCategories() {
  const Json content = ReadJson(kShippedResources / "details" / "localizations" / "english.json");
  std::vector<std::pair<std::string, int>> categories;
  for (const auto& category : content["tasksData"]) {
    categories.emplace_back(category["folderName"].get<std::string>(), static_cast<int>(category["Levels"].size()));
  }
  return categories;
}

// The progress record of a category every level of which is solved.
Json Completed(const std::string& folder, const Json& failedLevels = Json::array()) {
  for (const auto& [name, levels] : PackCategories()) {
    if (name == folder) return {{"directoryName", folder}, {"currentLevel", levels + 1}, {"failedLevels", failedLevels}};
  }
  ADD_FAILURE() << "no category " << folder;
  return {};
}

Json EveryCategoryCompleted() {
  Json records = Json::array();
  for (const auto& [folder, levels] : PackCategories()) records.push_back(Completed(folder));
  return records;
}

class GalleryTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }

  void Save(const Json& records, const std::string& language = "english") {
    WritePreferences(Json{{"lang_chosen", 1}, {"language", language}}.dump());
    const Json save = {{"coinsCount", 500}, {"ads", true}, {"levelsInfo", records}};
    engine::files::Write(DataFile("saves.json").string(), save.dump());
  }
  void BootToMenu() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }

  // Path of the shown category-panel button labelled `name`; empty when there is none.
  std::string ButtonPath(const std::string& name) const {
    const auto& buttons = Find(kButtons)->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
      const std::string path = std::string(kButtons) + "/CategoryButton[" + std::to_string(i) + "]";
      if (!buttons[i]->IsDestroyPending() && TextAt(path + "/Name/Text") == name) return path;
    }
    return "";
  }
  // From the main menu or the open panel, through the subcategory, to the click on the category's
  // button; the gallery then starts loading.
  void ClickCategory(const std::string& folder) {
    if (!Shown("Canvas/Menu/Categories")) ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
    Frames(2);
    for (const game::SubCategory& sub : *Controller().SubCategories) {
      if (std::find(sub.subcategories.begin(), sub.subcategories.end(), folder) == sub.subcategories.end()) continue;
      const std::string path = ButtonPath(sub.localizedTitle);
      ASSERT_FALSE(path.empty()) << sub.localizedTitle;
      ASSERT_EQ(Do("click " + path), "");
      Frames(2);
    }
    const std::string path = ButtonPath(Controller().GetCategoryByName(folder).localizedName);
    ASSERT_FALSE(path.empty()) << folder;
    ASSERT_EQ(Do("click " + path), "");
  }
  // Runs frames until the gallery has shown itself or is gone; the gallery when shown.
  game::Gallery* WaitForGallery() {
    for (int frame = 0; frame < 600; ++frame) {
      game::Gallery* gallery = Showing();
      if (!gallery) return nullptr;
      if (gallery->GetComponent<engine::ui::CanvasGroup>()->alpha() == 1) return gallery;
      app_->RunFrame();
    }
    return nullptr;
  }
  game::Gallery* OpenGallery(const std::string& folder) {
    ClickCategory(folder);
    return WaitForGallery();
  }
  // Back to the root of the category tree after a gallery was closed.
  void BackToRoot() {
    ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
    Frames(2);
  }

  game::Gallery* Showing() const {
    auto* gallery = engine::World::Current().FindObjectOfType<game::Gallery>();
    return gallery && !gallery->gameObject().IsDestroyPending() ? gallery : nullptr;
  }
  bool LoadingCircleShown() const { return engine::World::Current().FindObjectOfType<game::LoadingCircle>() != nullptr; }
  bool Shown(const std::string& path) const {
    engine::Object* object = Find(path);
    return object && object->activeInHierarchy() && !object->IsDestroyPending();
  }
  std::string Number() const { return TextAt(kGallery + "/Body/Card/Number/Text"); }
  std::string Answer() const { return TextAt(kGallery + "/Body/Answer/Text"); }
  std::string Reward() const { return TextAt(kGallery + "/Body/Reward/Text"); }
  const std::shared_ptr<engine::gfx::Sprite>& Picture() const {
    return Find(kGallery + "/Body/Card/Picture")->GetComponent<engine::ui::Image>()->sprite();
  }
  game::SpriteColor& Border() const { return *Find(kGallery + "/Body/Card/Frame")->GetComponent<game::SpriteColor>(); }
  engine::gfx::Color BorderShade() const {
    return Find(kGallery + "/Body/Card/Frame")->GetComponent<engine::ui::Image>()->color();
  }
  static std::string Upper(const std::string& text) { return engine::unicode::ToUpper(text); }
  // The level's own pictures, as the loader gives them.
  static std::vector<std::shared_ptr<engine::gfx::Sprite>> PicturesOf(const game::Level& level) {
    return Controller().ResourcesManager().Get<game::LevelImagesResource>(level)->GetAll();
  }
};

// The player pages a completed category from its first level to its last and back: the ends do
// nothing, each step in between plays "blup" and shows that level's picture, answer and coins.
TEST_F(GalleryTest, PagesACompletedCategoryOpenedFromTheTree) {
  Save(Json::array({Completed("fruit_veg")}));
  BootToMenu();
  ClickCategory("fruit_veg");
  Frames(1);
  ASSERT_NE(Showing(), nullptr);
  EXPECT_EQ(Showing()->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0) << "invisible while its pictures load";
  EXPECT_TRUE(LoadingCircleShown());
  ASSERT_NE(WaitForGallery(), nullptr);
  EXPECT_FALSE(LoadingCircleShown());
  EXPECT_FALSE(Shown(kPopup));

  const game::Category category = Controller().GetCategoryByName("fruit_veg");
  const int length = category.Length();
  ASSERT_GT(length, 2);
  EXPECT_EQ(TextAt(kGallery + "/Header/Title"), "FRUIT AND VEG");
  CountBlups();
  ASSERT_EQ(Do("click " + kLeft), "");
  EXPECT_EQ(Number(), "1");
  EXPECT_EQ(Blups(), 0u) << "nothing before the first level";

  int riddles = 0;
  for (int index = 1; index <= length; ++index) {
    SCOPED_TRACE("level " + std::to_string(index));
    const game::Level& level = category.Levels[index - 1];
    EXPECT_EQ(Number(), std::to_string(index));
    EXPECT_EQ(Answer(), Upper(level.rightAnswer));
    EXPECT_EQ(Reward(), "+" + std::to_string(Controller().DefaultWinReward()));
    EXPECT_FALSE(Shown(kGallery + "/Body/Card/TextArea"));
    if (level.noImage) {
      // A riddle: the configured background and its text over the whole picture.
      ++riddles;
      EXPECT_EQ(Picture(), engine::Resources::Load<engine::gfx::Sprite>(Controller().BackgroundIfWithoutImage()));
      EXPECT_TRUE(Shown(kGallery + "/Body/Card/FullTextArea"));
      EXPECT_EQ(TextAt(kGallery + "/Body/Card/FullTextArea/Text"), level.imageText);
    } else {
      EXPECT_EQ(Picture(), PicturesOf(level).front());
      EXPECT_FALSE(Shown(kGallery + "/Body/Card/FullTextArea"));
    }
    ASSERT_EQ(Do("click " + kRight), "");
  }
  EXPECT_EQ(riddles, 1) << "the category has one riddle";
  EXPECT_EQ(Number(), std::to_string(length));
  EXPECT_EQ(Blups(), static_cast<size_t>(length - 1)) << "nothing after the last level";
  ASSERT_EQ(Do("click " + kLeft), "");
  EXPECT_EQ(Number(), std::to_string(length - 1));
  EXPECT_EQ(Blups(), static_cast<size_t>(length));
  EXPECT_FALSE(Shown(kGallery + "/Body/Card/FullTextArea"));
}

// Levels lost in the answer-variants mode show the coins of the lost answer and the negative
// border; the next solved level gets back the border the gallery started with.
TEST_F(GalleryTest, FailedLevelsShowTheirCoinsAndTheNegativeBorder) {
  Save(Json::array({Completed("animals", Json::array({{{"orderNumber", 2}, {"coins", -60}},
                                                      {{"orderNumber", 3}, {"coins", 0}}}))}));
  BootToMenu();
  ASSERT_NE(OpenGallery("animals"), nullptr);
  Frames(1);
  const game::ThemeColorEnum startKey = Border().key;
  const engine::gfx::Color startShade = BorderShade();
  EXPECT_EQ(startShade, Controller().GetColor(startKey));
  ASSERT_NE(startKey, game::ThemeColorEnum::Negative);

  struct Page {
    const char* reward;
    bool failed;
  };
  const Page pages[] = {{"+60", false}, {"-60", true}, {"0", true}, {"+60", false}};
  for (size_t i = 0; i < std::size(pages); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(Reward(), pages[i].reward);
    EXPECT_EQ(Border().key, pages[i].failed ? game::ThemeColorEnum::Negative : startKey);
    EXPECT_EQ(BorderShade(), pages[i].failed ? Controller().GetColor(game::ThemeColorEnum::Negative) : startShade);
    ASSERT_EQ(Do("click " + kRight), "");
    Frames(1);
  }
}

// What the content can hold beyond the shipped pack: a level paying nothing of its own, one paying
// its own reward, a picture with a text, and a riddle without a configured background.
TEST_F(GalleryTest, RewardsAndTextsTheContentCanHold) {
  Save(Json::array());
  BootToMenu();
  Controller().MutableGameSettings().defaultWinReward = 45;
  Controller().MutableGameSettings().backgroundIfWithoutImage = "";
  game::Category category = Controller().GetCategoryByName("fruit_veg");
  category.Levels[0].reward = 0;
  category.Levels[1].reward = 15;
  category.Levels[2].imageText = "Grows on a vine";
  auto* gallery = engine::Templates::Instantiate("Gallery", game::Utils::getRootTransform())->GetComponent<game::Gallery>();
  gallery->OnStart(category);
  ASSERT_EQ(WaitForGallery(), gallery);

  EXPECT_EQ(Reward(), "+45") << "a reward of 0 pays the setting";
  gallery->OnArrowRight();
  EXPECT_EQ(Reward(), "+15");
  gallery->OnArrowRight();
  EXPECT_TRUE(Shown(kGallery + "/Body/Card/TextArea"));
  EXPECT_EQ(TextAt(kGallery + "/Body/Card/TextArea/Text"), "Grows on a vine");
  EXPECT_FALSE(Shown(kGallery + "/Body/Card/FullTextArea"));
  EXPECT_EQ(Picture(), PicturesOf(category.Levels[2]).front());

  gallery->pointer = FirstLevelWithoutPicture("fruit_veg");
  gallery->SetValues();
  EXPECT_FALSE(Shown(kGallery + "/Body/Card/TextArea"));
  EXPECT_TRUE(Shown(kGallery + "/Body/Card/FullTextArea"));
  ASSERT_NE(Picture(), nullptr);
  const engine::gfx::Texture& white = *Picture()->texture;
  EXPECT_EQ(white.Width(), 1);
  EXPECT_EQ(white.Height(), 1);
  EXPECT_EQ(white.GetPixel(0, 0), (engine::gfx::Color32{255, 255, 255, 255}));
  EXPECT_EQ(Picture()->pivot, (engine::Vec2{0.5f, 0.5f}));
}

TEST_F(GalleryTest, AFourPictureLevelShowsItsPicturesCombined) {
  Save(EveryCategoryCompleted());
  BootToMenu();
  ASSERT_NE(OpenGallery("four_pictures"), nullptr);
  const game::Level level = Controller().GetCategoryByName("four_pictures").Levels[0];
  const auto pictures = PicturesOf(level);
  ASSERT_EQ(pictures.size(), 4u);
  const auto combined = game::Utils::CombineFourPictures(pictures);
  ASSERT_NE(Picture(), nullptr);
  ASSERT_NE(Picture()->texture, nullptr);
  EXPECT_EQ(Picture()->texture->Width(), combined->texture->Width());
  EXPECT_EQ(Picture()->texture->Height(), combined->texture->Height());
  EXPECT_TRUE(std::equal(Picture()->texture->RawPixels().begin(), Picture()->texture->RawPixels().end(),
                         combined->texture->RawPixels().begin(), combined->texture->RawPixels().end()));
}

// A picture gone from the resources ends the loading: the closable error popup replaces the gallery.
TEST_F(GalleryTest, AMissingPictureOpensTheErrorPopupInsteadOfTheGallery) {
  CopyResources();
  fs::remove(resources_ / "content" / "food" / "fruit_veg" / "7.png");
  ExpectLogged("no picture at 'content/food/fruit_veg/7'");
  Save(Json::array({Completed("fruit_veg")}));
  BootToMenu();
  ClickCategory("fruit_veg");
  EXPECT_EQ(WaitForGallery(), nullptr);
  Frames(2);
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_FALSE(LoadingCircleShown());

  ASSERT_TRUE(Shown(kPopup));
  const game::LoadingSettings& texts = Controller().LoadingSettings();
  EXPECT_EQ(TextAt(std::string(kPopup) + "/Wrapper/Frame/TitleBar/Title"), texts.getErrorPopupTitle("english"));
  game::GenericPopupController& popups = *Controller().popup();
  auto* error = popups.pages().back()->GetComponent<game::ErrorPopup>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message->text(), texts.getFileNotFoundMessage("english"));
  EXPECT_EQ(Find(std::string(kPopup) + "/Wrapper/Frame")->GetComponent<game::SpriteColor>()->key,
            game::ThemeColorEnum::Negative);
  EXPECT_TRUE(popups.CanBeClosed());
  EXPECT_TRUE(Shown(std::string(kPopup) + "/Wrapper/Frame/TitleBar/Close"));
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_FALSE(Shown(kPopup));
  EXPECT_TRUE(Shown("Canvas/Menu/Categories")) << "the player is back on the category panel";
}

// Escape and the back button close the gallery, and escape also while it is still loading.
TEST_F(GalleryTest, EscapeAndBackCloseIt) {
  Save(Json::array({Completed("fruit_veg")}));
  BootToMenu();
  const std::pair<const char*, std::string> ways[] = {{"escape", "key escape"},
                                                      {"back", "click " + kGallery + "/Header/Back"}};
  for (const auto& [name, command] : ways) {
    SCOPED_TRACE(name);
    ASSERT_NE(OpenGallery("fruit_veg"), nullptr);
    ASSERT_EQ(Do(command), "");
    Frames(1);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_TRUE(Shown("Canvas/Menu/Categories"));
    BackToRoot();
  }

  ClickCategory("fruit_veg");
  Frames(1);
  ASSERT_TRUE(LoadingCircleShown());
  ASSERT_EQ(Do("key escape"), "");
  Frames(1);
  EXPECT_EQ(Showing(), nullptr);
  EXPECT_FALSE(LoadingCircleShown()) << "no circle is left spinning";
  Frames(60);
  EXPECT_FALSE(Shown(kPopup));
}

// Besides its arrows, the keys, the wheel and a sideways swipe page the gallery; the keys are the
// gallery's, not the focus ring's, and a drag up or down turns no page.
struct PagingWay {
  const char* name;
  std::string forward;
  std::string backward;
};

TEST_F(GalleryTest, KeysWheelAndSwipePageIt) {
  Save(Json::array({Completed("fruit_veg")}));
  BootToMenu();
  const std::string card = kGallery + "/Body/Card";
  const PagingWay ways[] = {
      {"arrow keys", "key right", "key left"},
      {"wheel", "scroll " + card + " 1", "scroll " + card + " -1"},
      {"swipe", "drag " + card + " -300 0", "drag " + card + " 300 0"},
  };
  for (const PagingWay& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_NE(OpenGallery("fruit_veg"), nullptr);
    CountBlups();
    const size_t blupsBefore = Blups();
    ASSERT_EQ(Do(way.backward), "");
    EXPECT_EQ(Number(), "1") << "nothing before the first level";
    ASSERT_EQ(Do(way.forward), "");
    EXPECT_EQ(Number(), "2");
    ASSERT_EQ(Do(way.forward), "");
    EXPECT_EQ(Number(), "3");
    ASSERT_EQ(Do(way.backward), "");
    EXPECT_EQ(Number(), "2");
    EXPECT_EQ(Blups() - blupsBefore, 3u);
    EXPECT_EQ(engine::ui::KeyNavigation::Focused(), nullptr) << "the focus ring stays where it was";
    ASSERT_EQ(Do("drag " + card + " 0 -300"), "");
    EXPECT_EQ(Number(), "2") << "a drag up is no swipe";
    ASSERT_EQ(Do("key escape"), "");
    Frames(1);
    ASSERT_EQ(Showing(), nullptr);
    BackToRoot();
  }
}

// Whatever the shipped pack holds (riddles, four pictures, answer variants), the gallery of every
// category loads without an error and shows its first and its last level.
TEST_F(GalleryTest, EveryCategoryOfThePackOpensAndShowsItsFirstAndLastLevel) {
  Save(EveryCategoryCompleted());
  BootToMenu();
  ASSERT_EQ(PackCategories().size(), Controller().Categories->size());
  for (const auto& [folder, levels] : PackCategories()) {
    SCOPED_TRACE(folder);
    game::Gallery* gallery = OpenGallery(folder);
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(Shown(kPopup));
    const game::Category category = Controller().GetCategoryByName(folder);
    for (int index : {1, levels}) {
      while (gallery->pointer < index) gallery->OnArrowRight();
      const game::Level& level = category.Levels[index - 1];
      EXPECT_EQ(Number(), std::to_string(index));
      EXPECT_EQ(Answer(), Upper(level.rightAnswer));
      EXPECT_NE(Picture(), nullptr);
      EXPECT_EQ(Shown(kGallery + "/Body/Card/FullTextArea"), level.noImage && !level.imageText.empty());
    }
    ASSERT_EQ(Do("click " + kGallery + "/Header/Back"), "");
    Frames(1);
    BackToRoot();
  }
}

size_t Letters(const std::string& text) { return engine::unicode::Decode(text).size(); }

// Writes screenshots of the gallery when GLIMPSE_SHOTS names a folder: a look, not a check. Every
// language at both screen sizes: the first level, a lost one, the riddle, and the longest answer and text of the pack.
TEST_F(GalleryTest, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string prefix = dir + "/gallery-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
      width_ = width;
      height_ = height;
      Save(Json::array({Completed("fruit_veg", Json::array({{{"orderNumber", 2}, {"coins", -60}}}))}), language);
      ASSERT_TRUE(Restart());
      ASSERT_TRUE(BootToEnd());
      Frames(5);
      ClickCategory("fruit_veg");
      Frames(1);
      Do("screenshot " + prefix + "-0-loading.png");
      game::Gallery* gallery = WaitForGallery();
      ASSERT_NE(gallery, nullptr);
      // Past the screen's fade-in, so the looks show the gallery as it settles.
      Frames(60);
      Do("screenshot " + prefix + "-1-first.png");
      gallery->OnArrowRight();
      Do("screenshot " + prefix + "-2-lost.png");
      const auto& levels = gallery->category.Levels;
      gallery->pointer = static_cast<int>(levels.size());
      gallery->SetValues();
      Do("screenshot " + prefix + "-3-riddle.png");
      // The pack's longest answer and longest text, as a level with a picture would show them.
      game::Level& longest = gallery->category.Levels[2];
      for (const game::Category& other : *Controller().Categories) {
        for (const game::Level& level : other.Levels) {
          if (Letters(level.rightAnswer) > Letters(longest.rightAnswer)) longest.rightAnswer = level.rightAnswer;
          if (Letters(level.imageText) > Letters(longest.imageText)) longest.imageText = level.imageText;
        }
      }
      gallery->pointer = longest.index;
      gallery->SetValues();
      Do("screenshot " + prefix + "-4-longest.png");
    }
  }
}

}  // namespace
