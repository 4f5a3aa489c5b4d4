#include <ostream>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/menus/FadingLine.h"
#include "game/services/SoundsController.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

const char* kCategoriesPanel = "Canvas/Menu/Categories";
const char* kLine = "Canvas/Menu/Categories/FadingLine";
const char* kMenuSounds = "Canvas/Menu/Buttons/Bottom/Sounds";
const char* kRows = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup";

std::string Card(int index) { return std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]"; }

class CategoryFeedbackTest : public LevelPlayFixture {
 protected:
  void BootInto(const std::string& language, bool chosen = true) {
    WritePreferences("{\"lang_chosen\": " + std::string(chosen ? "1" : "0") + ", \"language\": \"" + language + "\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }
  void OpenCategories() {
    ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
    Frames(3);
  }
  // The wrong sound is taken out of the bag, so each time it is played it says so in the log.
  void HearWrongInLog() {
    game::SoundsController::instance()->soundsBag.erase("wrong");
    ExpectLogged("no sound wrong");
  }
  bool Shown(const std::string& path) {
    engine::Object* object = Find(path);
    return object && object->activeInHierarchy();
  }
  std::string SpriteAt(const std::string& path) { return Find(path)->GetComponent<engine::ui::Image>()->spriteName(); }
  int LinesUnderPanel() {
    int count = 0;
    for (const auto& child : Find(kCategoriesPanel)->children()) count += child->name() == "FadingLine" && !child->IsDestroyPending();
    return count;
  }
  int WrongsLogged() const {
    int count = 0;
    for (const auto& line : Logged()) count += line.find("no sound wrong") != std::string::npos;
    return count;
  }
};

struct LockedCase {
  const char* language;
  const char* topicLine;
  const char* categoryLine;  // with {name} and {count} for the one open category and its levels left
};
void PrintTo(const LockedCase& c, std::ostream* out) { *out << c.language; }

class LockedLineTest : public CategoryFeedbackTest, public ::testing::WithParamInterface<LockedCase> {};

// The shipped tree locks topics at the root and categories inside the first topic; a tap on either
// plays the wrong sound and says, in the player's language, what opens it, as its card does.
TEST_P(LockedLineTest, ATapOnALockedNodeSaysWhatOpensItInTheCurrentLanguage) {
  BootInto(GetParam().language);
  HearWrongInLog();
  OpenCategories();
  ASSERT_FALSE(Controller().SubCategories->at(2).IsUnlocked());
  EXPECT_TRUE(Shown(Card(2) + "/Icon/Lock"));
  EXPECT_FALSE(Shown(Card(0) + "/Icon/Lock"));
  EXPECT_EQ(TextAt(Card(2) + "/Bar/Progress/Text"), GetParam().topicLine);
  ASSERT_EQ(Do("click " + Card(2)), "");
  EXPECT_EQ(WrongsLogged(), 1);
  ASSERT_TRUE(Shown(kLine));
  EXPECT_EQ(TextAt(std::string(kLine) + "/Text"), GetParam().topicLine);

  ASSERT_EQ(Do("click " + Card(0)), "");
  const std::vector<game::Category>& members = Controller().SubCategories->at(0).Categories();
  int locked = 0;
  while (locked < static_cast<int>(members.size()) && members[locked].isUnlocked) ++locked;
  ASSERT_EQ(locked, 1) << "the first topic opens with its first category alone";
  std::string categoryLine = GetParam().categoryLine;
  categoryLine.replace(categoryLine.find("{name}"), 6, members[0].localizedName);
  categoryLine.replace(categoryLine.find("{count}"), 7, std::to_string(members[0].Length()));
  EXPECT_TRUE(Shown(Card(locked) + "/Icon/Lock"));
  EXPECT_EQ(TextAt(Card(locked) + "/Bar/Progress/Text"), categoryLine);
  ASSERT_EQ(Do("click " + Card(locked)), "");
  EXPECT_EQ(WrongsLogged(), 2);
  EXPECT_EQ(TextAt(std::string(kLine) + "/Text"), categoryLine);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LockedLineTest,
    ::testing::Values(
        LockedCase{"english", "Topics to finish first: 1", "Finish {name} first\nLevels left: {count}"},
        LockedCase{"german", "Vorher abzuschließende Themen: 1", "Erst {name} abschließen\nÜbrige Level: {count}"},
        LockedCase{"french", "Thèmes à terminer avant : 1", "Termine d'abord {name}\nNiveaux restants : {count}"},
        LockedCase{"spanish", "Temas por completar antes: 1", "Primero completa {name}\nNiveles restantes: {count}"},
        LockedCase{"russian", "Тем до открытия: 1", "Сначала пройдите «{name}»\nОсталось уровней: {count}"}),
    [](const ::testing::TestParamInfo<LockedCase>& info) { return std::string(info.param.language); });

// Content published before these texts existed lacks them: the card and the tap's line say what
// opens the card in the built-in English words.
TEST_F(CategoryFeedbackTest, ContentWithoutTheTextsSaysWhatOpensACardInBuiltInWords) {
  const auto file = CopyResources() / "details" / "localizations" / "english.json";
  auto content = nlohmann::ordered_json::parse(std::ifstream(file));
  auto& items = content["gameItems"];
  for (auto it = items.begin(); it != items.end();) {
    it = (*it)["key"].get<int>() >= static_cast<int>(game::LocalizationItemType::locked_category_hint) ? items.erase(it) : it + 1;
  }
  std::ofstream(file) << content.dump(1);
  BootInto("english");
  HearWrongInLog();
  OpenCategories();
  EXPECT_EQ(TextAt(Card(2) + "/Bar/Progress/Text"), "Topics to finish first: 1");
  ASSERT_EQ(Do("click " + Card(2)), "");
  EXPECT_EQ(WrongsLogged(), 1);
  EXPECT_EQ(TextAt(std::string(kLine) + "/Text"), "Topics to finish first: 1");
}

// A second tap replaces the line instead of stacking one and starts its time again; then the
// line fades out by itself.
TEST_F(CategoryFeedbackTest, ASecondTapRenewsTheOneLine) {
  BootInto("english");
  OpenCategories();
  ASSERT_EQ(Do("click " + Card(2)), "");
  ASSERT_TRUE(Shown(kLine));
  Find(kLine)->GetComponent<game::FadingLine>()->holdSeconds = 0.5f;  // a quicker line, the same rule
  Frames(20);  // most of the line's time
  ASSERT_EQ(Do("click " + Card(3)), "");
  EXPECT_EQ(LinesUnderPanel(), 1);
  Frames(20);
  EXPECT_TRUE(Shown(kLine)) << "the second tap starts the line's time again";
  EXPECT_FLOAT_EQ(Find(kLine)->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1);
  Frames(40);
  EXPECT_FALSE(Shown(kLine)) << "the line fades out on its own";
}

// The left and right edges of an object on screen.
std::pair<float, float> Span(const engine::Object& object) {
  engine::Vec2 corners[4];
  object.rect().GetWorldCorners(corners);
  return {corners[0].x, corners[2].x};
}

// Full bars of a topic and of a category: the fill stops before the folder mark and the numbers,
// which stand on the card itself.
TEST_F(CategoryFeedbackTest, AFullBarLeavesTheNumbersAndTheFolderMarkOnTheCard) {
  BootInto("english");
  for (const char* food : {"fruit_veg", "meals", "sweets"}) StoreLevel(food, 999);
  StoreLevel("sea_life", 999);
  OpenCategories();
  const std::string food = Card(1), seaLife = Card(1);
  ASSERT_EQ(TextAt(food + "/Bar/Progress/Text"), "3/3");
  const float topicFill = Span(*Find(food + "/Bar/ProgressBar")).second;
  EXPECT_LE(topicFill, Span(*Find(food + "/Bar/Progress/Text/Folder")).first);
  EXPECT_LE(topicFill, Span(*Find(food + "/Bar/Progress/Text")).first);

  ASSERT_EQ(Do("click " + Card(0)), "");
  Frames(2);
  ASSERT_EQ(TextAt(seaLife + "/Bar/Progress/Text"), "22/22");
  EXPECT_LE(Span(*Find(seaLife + "/Bar/ProgressBar")).second, Span(*Find(seaLife + "/Bar/Progress/Text")).first);
}

// Going into a topic or leaving the panel takes the line away with the cards it spoke of.
TEST_F(CategoryFeedbackTest, TheLineLeavesWithTheCardsItSpokeOf) {
  BootInto("english");
  OpenCategories();
  ASSERT_EQ(Do("click " + Card(2)), "");
  ASSERT_TRUE(Shown(kLine));
  ASSERT_EQ(Do("click " + Card(0)), "");
  EXPECT_FALSE(Shown(kLine)) << "the topic's own cards are shown";
  ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
  ASSERT_EQ(Do("click " + Card(3)), "");
  ASSERT_TRUE(Shown(kLine));
  ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  EXPECT_FALSE(Shown(kLine));
}

// The sounds button shows the speaker struck through while everything is off, and again after a
// restart, which reads the stored choice.
TEST_F(CategoryFeedbackTest, TheMenuSoundsButtonShowsTheSpeakerAsTheSoundIs) {
  BootInto("english");
  const std::string icon = std::string(kMenuSounds) + "/Icon";
  EXPECT_EQ(SpriteAt(icon), "ui/sound_on");
  ASSERT_EQ(Do(std::string("click ") + kMenuSounds), "");
  EXPECT_EQ(SpriteAt(icon), "ui/sound_off");
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(SpriteAt(icon), "ui/sound_off");
  ASSERT_EQ(Do(std::string("click ") + kMenuSounds), "");
  EXPECT_EQ(SpriteAt(icon), "ui/sound_on");
}

// In the settings the effects switch has its own speaker, and the menu's follows what it did.
TEST_F(CategoryFeedbackTest, TheSettingsSoundsSwitchAndTheMenuButtonAgree) {
  BootInto("english");
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Bottom/Settings"), "");
  const std::string sounds = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/SettingsPopup/Sounds";
  const std::string music = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/SettingsPopup/Music";
  ASSERT_EQ(Do("until " + sounds), "");
  Frames(3);
  EXPECT_EQ(SpriteAt(sounds + "/Icon"), "ui/sound_on");
  ASSERT_EQ(Do("click " + music), "");
  ASSERT_EQ(Do("click " + sounds), "");
  EXPECT_EQ(SpriteAt(sounds + "/Icon"), "ui/sound_off");
  EXPECT_EQ(SpriteAt(std::string(kMenuSounds) + "/Icon"), "ui/sound_off");
  ASSERT_EQ(Do("click " + sounds), "");
  EXPECT_EQ(SpriteAt(sounds + "/Icon"), "ui/sound_on");
  EXPECT_EQ(SpriteAt(std::string(kMenuSounds) + "/Icon"), "ui/sound_on");
}

TEST_F(CategoryFeedbackTest, TheInGameMenuSoundsButtonShowsTheSpeakerAsTheSoundIs) {
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\", \"Music\": 0, \"Sounds\": 0}");
  OpenLevel("fruit_veg");
  WaitUntilPlayable();
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  Frames(3);
  const std::string button = "Canvas/Popups/MenuPopup/Panel/Icons/Sounds";
  EXPECT_EQ(SpriteAt(button + "/Icon"), "ui/sound_off");
  ASSERT_EQ(Do("click " + button), "");
  EXPECT_EQ(SpriteAt(button + "/Icon"), "ui/sound_on");
  ASSERT_EQ(Do("click " + button), "");
  EXPECT_EQ(SpriteAt(button + "/Icon"), "ui/sound_off");
}

class LanguageMarkTest : public CategoryFeedbackTest, public ::testing::WithParamInterface<const char*> {};

// The language list opened at first start marks the language in use, and no other.
TEST_P(LanguageMarkTest, TheListMarksExactlyTheCurrentLanguage) {
  BootInto(GetParam(), false);
  ASSERT_EQ(Do(std::string("until ") + kRows + "/LanguageRow"), "");
  int marked = 0;
  for (const auto& row : Find(kRows)->children()) {
    if (row->name() != "LanguageRow") continue;
    const engine::Object* check = row->Find("Check");
    ASSERT_NE(check, nullptr);
    const std::string name = row->Find("Text")->GetComponent<engine::ui::Text>()->text();
    EXPECT_EQ(check->activeSelf(), name == Controller().CurrentLocalization.name) << name;
    marked += check->activeSelf();
  }
  EXPECT_EQ(marked, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageMarkTest, ::testing::Values("english", "russian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
