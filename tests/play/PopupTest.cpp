/*
 * Drives the popups of the running game and checks what the player would see: titles, frame
 * colours, buttons, scrolling, and which popup or page follows when one closes. A test boots to
 * the menu, acts through the popup controller or through scripted clicks and keys, runs a few
 * frames so the scene catches up, and then reads scene objects by path. One derived fixture
 * repeats the colour checks for a list of theme keys. Another puts its own callbacks in place of
 * the data page address source and the URL opener, so that a test decides when a request is
 * answered.
 */
#include "engine/core/Json.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "game/popups/AboutPopup.h"
#include "game/popups/DataPageAddress.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/MoreGamesPopup.h"
#include "game/popups/PrivacyPopup.h"
#include "game/popups/RatePopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/popups/ErrorPopup.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace game {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// enum. Failure messages then show the key's name.
void PrintTo(ThemeColorEnum key, std::ostream* out) { *out << ToString(key); }
}  // namespace game

namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::ThemeColorEnum;


// Text wins when an object has both components. The object must exist and carry at least one of
// the two.
engine::gfx::Color ColorOf(engine::Object* object) {
  if (auto* text = object->GetComponent<engine::ui::Text>()) return text->color();
  return object->GetComponent<engine::ui::Image>()->color();
}

class PopupTest : public PlayFixture {
 protected:
  // Tests here read the shipped resource tree unless they call CopyResources(), which points
  // resources_ at the copy. Since resources_ is never empty after this, ChangeSettings() will not
  // make a copy by itself: call CopyResources() before changing any file.
  void SetUp() override {
    PlayFixture::SetUp();
    resources_ = fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources";
  }
  // The preference is set between the two steps because Start() begins by resetting the
  // preferences, and the loading frames run in BootToEnd().
  void BootToMenu() {
    ASSERT_TRUE(Start());
    engine::Preferences::SetInt("lang_chosen", 1);
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }
  game::GenericPopupController& Popups() { return *Controller().popup(); }
  std::string Title() { return TextAt(std::string(kFrame) + "/TitleBar/Title"); }
  // Needs an open popup: the title object is used without a null check, unlike in Title(), which
  // returns a placeholder text when nothing is found.
  bool TitleShown() { return Find(std::string(kFrame) + "/TitleBar/Title")->GetComponent<engine::ui::Text>()->enabled(); }
  // A missing object and an inactive one both give false.
  bool Active(const std::string& path) {
    engine::Object* object = Find(path);
    return object && object->activeInHierarchy();
  }
  engine::gfx::Color Border() { return Find(kFrame)->GetComponent<engine::ui::Image>()->color(); }
  engine::gfx::Color Theme(ThemeColorEnum key) { return Controller().GetColor(key); }
  // The title and the two icons of the frame against the frame colour they are drawn on.
  void ExpectReadableFrame() {
    const engine::gfx::Color back = ColorOf(Find(kFrame));
    for (const char* part : {"/TitleBar/Title", "/TitleBar/Close/Icon", "/TitleBar/Back/Icon"}) {
      engine::Object* ink = engine::World::Current().Find(std::string(kFrame) + part, true);
      ASSERT_NE(ink, nullptr) << part;
      // 4.5 is the WCAG AA minimum for normal text. Mid grey #777777 on white reaches 4.48 and
      // would just miss it.
      EXPECT_GE(game::ContrastRatio(ColorOf(ink), back), 4.5f) << part;
    }
  }
};

// Exact comparison, alpha included: the frame is expected to carry the theme colour unchanged, so
// no tolerance is needed.
bool Same(const engine::gfx::Color& a, const engine::gfx::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// About is queued while nothing is open, Rate is then opened directly and Settings queued behind
// About. The two closes must therefore bring About first and Settings second.
TEST_F(PopupTest, CloseShowsTheQueueInOrderInTheSameFrame) {
  BootToMenu();
  Popups().EnqueuePopup<game::AboutPopup>(ThemeColorEnum::Primary);
  Frames(2);
  EXPECT_EQ(Find(kFrame), nullptr) << "a queued popup waits for a popup to close";
  EXPECT_FALSE(Popups().isOpened);

  Popups().Open<game::RatePopup>(ThemeColorEnum::Positive);
  Popups().EnqueuePopup<game::SettingsPopup>(ThemeColorEnum::Normal);
  Frames(3);
  EXPECT_EQ(Title(), "");
  EXPECT_FALSE(TitleShown()) << "the rate popup has the empty title";
  EXPECT_TRUE(Same(Border(), Theme(ThemeColorEnum::Positive)));
  // Kept to compare by address after the close: the next popup has to reuse this frame object, not
  // build a new one.
  engine::Object* frame = Find(kFrame);

  Popups().Close();
  Frames(3);
  EXPECT_EQ(Find(kFrame), frame);
  EXPECT_EQ(Title(), "About");
  EXPECT_TRUE(TitleShown());
  EXPECT_TRUE(Same(Border(), Theme(ThemeColorEnum::Primary)));
  EXPECT_FALSE(Active(std::string(kFrame) + "/TitleBar/Back"));
  // One page means that the rate page left the stack when About took over the frame.
  EXPECT_EQ(Popups().pages().size(), 1u);

  // The close button has to advance the queue just as a direct Close() does.
  ASSERT_EQ(Do("click " + std::string(kFrame) + "/TitleBar/Close"), "");
  Frames(3);
  EXPECT_EQ(Title(), "Settings");
  EXPECT_TRUE(Same(Border(), Theme(ThemeColorEnum::Normal)));
  // The queue is empty now, so this close takes the frame away as well.
  Popups().Close();
  Frames(2);
  EXPECT_EQ(Find(kFrame), nullptr);
  EXPECT_FALSE(Popups().isOpened);
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

// Sets the two ways of leaving a page against each other: going back drops the top page without
// its OnClose, while closing the popup runs OnClose even for pages hidden below the top one.
TEST_F(PopupTest, PageStackGoesBackWithoutClosingAndCloseReachesHiddenPages) {
  BootToMenu();
  // The language list marks "lang_chosen" when it is closed, which makes its OnClose visible.
  engine::Preferences::SetInt("lang_chosen", 0);
  Popups().Open<game::SettingsPopup>(ThemeColorEnum::Normal);
  Popups().OpenNextPage<game::LanguagesPopup>();
  Frames(3);
  EXPECT_EQ(Title(), "Language");
  EXPECT_TRUE(Active(std::string(kFrame) + "/TitleBar/Back"));
  // Pages are numbered from 0, so the second page is 1.
  EXPECT_EQ(Popups().currentPage(), 1);
  // OpenNextPage() is given no colour here; the frame keeps the one the popup was opened with.
  EXPECT_TRUE(Same(Border(), Theme(ThemeColorEnum::Normal)));

  ASSERT_EQ(Do("click " + std::string(kFrame) + "/TitleBar/Back"), "");
  Frames(3);
  EXPECT_EQ(Title(), "Settings");
  EXPECT_FALSE(Active(std::string(kFrame) + "/TitleBar/Back"));
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen"), 0) << "going back destroys a page without OnClose";

  // Back from the last page is a close, and takes the queue.
  Popups().EnqueuePopup<game::AboutPopup>(ThemeColorEnum::Primary);
  Popups().OpenPreviousPage();
  Frames(3);
  EXPECT_EQ(Title(), "About");

  Popups().Close();
  // The order is reversed from the first half, so the language page lies hidden under the settings
  // when Close() comes. The preference is still 0 from the check above, so the 1 read at the end
  // has to come from this close.
  Popups().Open<game::LanguagesPopup>(ThemeColorEnum::Normal);
  Popups().OpenNextPage<game::SettingsPopup>();
  Frames(3);
  Popups().Close();
  Frames(2);
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen"), 1) << "the hidden language page was closed too";
  EXPECT_FALSE(Popups().isOpened);
}

TEST_F(PopupTest, EscapeClosesOnlyWhenClosableAndSettingsTitlesAreLiteral) {
  BootToMenu();
  ASSERT_EQ(Do("key escape"), "") << "nothing open: nothing happens";
  // With the empty title in the settings the page shows its own title, "About".
  Popups().Open<game::AboutPopup>(game::PopupSettings{ThemeColorEnum::Negative, "", false});
  Frames(2);
  EXPECT_EQ(Title(), "About");
  EXPECT_TRUE(Same(Border(), Theme(ThemeColorEnum::Negative)));
  Popups().SetCanBeClosed(false);
  EXPECT_FALSE(Active(std::string(kFrame) + "/TitleBar/Close"));
  // The command itself succeeds although the popup stays open, so only isOpened tells whether the
  // key had an effect.
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_TRUE(Popups().isOpened);
  Popups().SetCanBeClosed(true);
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_FALSE(Popups().isOpened);

  Popups().Open<game::AboutPopup>(game::PopupSettings{std::nullopt, "about: the game", false});
  Frames(2);
  EXPECT_EQ(Title(), "about: the game") << "shown exactly as passed, not capitalized";
}

// Twelve rows make the content taller than the viewport. The settings are written to the copied
// tree before the boot, which is when the game loads them.
TEST_F(PopupTest, LongContentKeepsAViewportOf820AndScrolls) {
  CopyResources();
  const fs::path settings = resources_ / "details" / "settings" / "Game.json";
  Json game = Json::parse(*engine::files::ReadText(settings.string()));
  game["moreGamesItems"] = Json::array();
  for (int i = 0; i < 12; ++i) {
    // Odd entries get an empty description. Row 1 must therefore hide its description block while
    // row 0 shows it.
    game["moreGamesItems"].push_back({{"gameName", "Game " + std::to_string(i)},
                                      {"gameLink", "https://play.google.com/store/apps/details?id=org.game" + std::to_string(i)},
                                      {"gameDescription", i % 2 ? "" : "A fine game"},
                                      {"gamePicture", "ui/star"}});
  }
  engine::files::Write(settings.string(), game.dump(2));
  BootToMenu();
  Popups().Open<game::MoreGamesPopup>(ThemeColorEnum::Light);
  Frames(4);
  const std::string content = std::string(kFrame) + "/ScrollView/Viewport/Content";
  EXPECT_FLOAT_EQ(Find(std::string(kFrame) + "/ScrollView/Viewport")->rect().rect().height, 820);
  EXPECT_GT(Find(content)->rect().rect().height, 820);
  EXPECT_FALSE(Active(content + "/MoreGamesPopup/MoreGamesRow[1]/descBack")) << "no description, no block";
  EXPECT_TRUE(Active(content + "/MoreGamesPopup/MoreGamesRow[0]/descBack"));
  EXPECT_EQ(TextAt(content + "/MoreGamesPopup/MoreGamesRow[3]/row/nameBack/name"), "Game 3");

  // A short page in the same frame gets its own height back.
  Popups().OpenNextPage<game::AboutPopup>();
  Frames(4);
  EXPECT_LT(Find(std::string(kFrame) + "/ScrollView/Viewport")->rect().rect().height, 820);
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

// Alpha carries the disabled look and the theme colour is written to the same image, so each must
// leave the other intact. The probe has a SpriteColor to cover the theme side.
TEST_F(PopupTest, DisabledAndEnabledButtonsKeepTheirAlphaRulesThroughThemeColours) {
  BootToMenu();
  engine::Object* object = engine::World::Current().CreateObject("Probe", Find("Canvas"));
  auto* image = object->AddComponent<engine::ui::Image>();
  auto* button = object->AddComponent<engine::ui::Button>();
  auto* color = object->AddComponent<game::SpriteColor>();
  Frames(2);
  ASSERT_FLOAT_EQ(image->color().a, 1);

  game::Utils::DisableButton(button);
  EXPECT_FALSE(button->interactable());
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  // A second disable must not halve again, which would give 0.25.
  game::Utils::DisableButton(button);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f) << "already dim";
  color->ChangeColor(ThemeColorEnum::Secondary);
  Frames(2);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f) << "a new theme colour keeps the disabled look";

  game::Utils::EnableButton(button);
  EXPECT_TRUE(button->interactable());
  EXPECT_FLOAT_EQ(image->color().a, 1);
  game::Utils::EnableButton(button);
  EXPECT_FLOAT_EQ(image->color().a, 1) << "already bright";
  color->ChangeColor(ThemeColorEnum::Primary);
  Frames(2);
  EXPECT_FLOAT_EQ(image->color().a, 1) << "the enabled look survives too";
  // Four enable and disable calls came before this; a hook added by each would show up here as a
  // larger count.
  EXPECT_EQ(color->OnColorApplied.size(), 1u) << "switching back and forth adds one hook";
}

TEST_F(PopupTest, ScreenRatioAndTallScreens) {
  BootToMenu();
  auto* canvas = Find("Canvas")->GetComponent<engine::ui::Canvas>();
  struct Case {
    int width, height;
    float ratio;
    float addedHeight;
  };
  // The ratio is long side over short side, so 1080x2340 and 2340x1080 both give about 2.17.
  // Ratios of 2 and more gain 120 units of height while 1.9 and 1.78 gain none, which puts the
  // limit above 1.9 and no higher than 2.
  const Case cases[] = {{1080, 2340, 2340.0f / 1080.0f, 120}, {2340, 1080, 2340.0f / 1080.0f, 120},
                        {1080, 2160, 2, 120},                 {1080, 1920, 1920.0f / 1080.0f, 0},
                        {1000, 1900, 1900.0f / 1000.0f, 0}};
  for (const Case& c : cases) {
    // Restores the start value for each case. Otherwise the 1667 left by 1080x2160 could carry
    // over to 1080x1920, which expects 1547.
    canvas->SetReferenceResolution({870, 1547});
    engine::ui::Screen::SetWindowSize(c.width, c.height);
    EXPECT_FLOAT_EQ(game::Utils::GetScreenRatio(), c.ratio) << c.width << "x" << c.height;
    game::Utils::CheckResolution();
    EXPECT_FLOAT_EQ(canvas->referenceResolution().y, 1547 + c.addedHeight) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(canvas->referenceResolution().x, 870);
  }
}

TEST_F(PopupTest, TextsOfTheCurrentLanguageExpandPlaceholders) {
  BootToMenu();
  Controller().CurrentCategory = *game::GameController::Instance()->Categories->begin();
  // Placeholder names match in any letter case, and an unknown name expands to nothing.
  EXPECT_EQ(game::Utils::RenderMustache("{{Category}}: {{COINS}}{{nothing}}"), "Animals: coins");
  // When the item being rendered is coins itself, its own placeholder comes out empty instead of
  // giving "coins" as above.
  EXPECT_EQ(game::Utils::RenderMustache("{{coins}}", game::LocalizationItemType::coins), "");
  EXPECT_EQ(Controller().GetLocalizedValue(game::LocalizationItemType::empty), "");
}

// The measure the frame table below relies on, against published reference values.
TEST(ContrastRatioTest, MatchesKnownPairs) {
  struct Case {
    engine::gfx::Color a, b;
    float ratio;
  };
  // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. Black and white give
  // 1.05 / 0.05 = 21; pure blue has luminance 0.0722, so white on it gives 1.05 / 0.1222 = 8.59.
  // The darker colour comes first in some rows and second in others, so the order of the arguments
  // must not matter.
  const Case cases[] = {{engine::gfx::Color::Black(), engine::gfx::Color::White(), 21.0f},
                        {engine::gfx::Color::White(), engine::gfx::Color::White(), 1.0f},
                        {{0.4667f, 0.4667f, 0.4667f}, engine::gfx::Color::White(), 4.48f},  // #777777
                        {engine::gfx::Color::White(), {0.0f, 0.0f, 1.0f}, 8.59f}};
  for (const Case& c : cases) EXPECT_NEAR(game::ContrastRatio(c.a, c.b), c.ratio, 0.01f) << c.ratio;
}

// Every key a popup may be opened with, with the shipped theme: the frame takes the key's colour
// and its title and icons stay readable on it.
class FrameColourTest : public PopupTest, public ::testing::WithParamInterface<ThemeColorEnum> {};

// The key's name becomes the suffix of the test name, so the names must be unique and free of
// characters GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Popups, FrameColourTest,
                         ::testing::Values(ThemeColorEnum::Primary, ThemeColorEnum::Secondary, ThemeColorEnum::DarkText,
                                           ThemeColorEnum::Neutral, ThemeColorEnum::LightText, ThemeColorEnum::Normal,
                                           ThemeColorEnum::Positive, ThemeColorEnum::Light, ThemeColorEnum::Negative,
                                           ThemeColorEnum::Decorative),
                         [](const ::testing::TestParamInfo<ThemeColorEnum>& info) {
                           return std::string(game::ToString(info.param));
                         });

TEST_P(FrameColourTest, TitleAndIconsReadWellOnTheFrame) {
  BootToMenu();
  Popups().Open<game::AboutPopup>(GetParam());
  Popups().OpenNextPage<game::RatePopup>();  // shows the back button too
  Frames(4);
  EXPECT_TRUE(Same(Border(), Theme(GetParam())));
  ExpectReadableFrame();

  // A frame reused for a queued popup takes that popup's colour.
  Popups().Close();
  // Opens with a key other than the tested one, Primary when Light is under test. With equal
  // colours a frame that was never recoloured would pass.
  Popups().Open<game::AboutPopup>(GetParam() == ThemeColorEnum::Light ? ThemeColorEnum::Primary : ThemeColorEnum::Light);
  Popups().EnqueuePopup<game::RatePopup>(GetParam());
  Frames(4);
  Popups().Close();
  Frames(4);
  EXPECT_TRUE(Same(Border(), Theme(GetParam())));
  ExpectReadableFrame();
}

TEST_F(PopupTest, TheErrorPopupWithoutSettingsIsStillNegativeRed) {
  CopyResources();
  // The closing brace is missing, so parsing fails. The copy made above keeps the shipped file
  // intact.
  engine::files::Write((resources_ / "details" / "settings" / "Game.json").string(), "{\"solveTaskCost\": 2");
  // Needed in both directions: TearDown() fails on a warning or error that was not declared, and
  // also on a declared one that never came.
  ExpectLogged("Game.json' is not valid JSON");
  ASSERT_TRUE(Start());
  // Waits for the popup container instead of calling BootToMenu(), because the settings do not
  // become ready in this test.
  ASSERT_EQ(Do("until Canvas/GenericPopupContainer 10"), "");
  Frames(4);
  ASSERT_FALSE(Controller().IsSettingsReady());
  // The shipped theme's red, although no theme could be read.
  const Json shipped = Json::parse(
      *engine::files::ReadText((fs::path(GLIMPSE_SOURCE_DIR) / "assets/Resources/details/settings/Game.json").string()));
  // The colours are a list of entries that hold the enum's number as their key, so the red is
  // found by searching, not by index.
  for (const auto& entry : shipped["colors"]) {
    if (entry["key"] != static_cast<int>(ThemeColorEnum::Negative)) continue;
    const engine::gfx::Color red{entry["color"]["r"], entry["color"]["g"], entry["color"]["b"], entry["color"]["a"]};
    EXPECT_TRUE(Same(Border(), red));
  }
  ExpectReadableFrame();
}

TEST_F(PopupTest, ASceneChangeClosesTheOpenPopupAndKeepsTheQueue) {
  BootToMenu();
  Popups().Open<game::AboutPopup>(ThemeColorEnum::Primary);
  // Makes the popup unclosable so that the later CanBeClosed() check proves the flag was reset
  // along with the popup.
  Popups().SetCanBeClosed(false);
  Popups().EnqueuePopup<game::SettingsPopup>(ThemeColorEnum::Normal);
  Frames(2);
  // The popup disappears with its scene and not through Close(), so the queued settings popup is
  // not brought up.
  engine::World::Current().LoadScene(0);
  Frames(3);
  EXPECT_EQ(Find(kFrame), nullptr);
  EXPECT_FALSE(Popups().isOpened) << "the popup went with its scene";
  EXPECT_TRUE(Popups().CanBeClosed()) << "the popup that was unclosable is gone";

  // Escape must not count as a close here, because a close would take the next popup from the
  // queue.
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_EQ(Popups().QueueLength(), 1u) << "escape with nothing open drops nothing";

  Popups().Open<game::RatePopup>(ThemeColorEnum::Positive);
  Frames(2);
  Popups().Close();
  Frames(3);
  EXPECT_EQ(Title(), "Settings") << "the queued popup still follows the next one closed";
  Popups().Close();
  Frames(2);
  EXPECT_FALSE(Popups().isOpened);
}

// The privacy page's data page button: one loading circle while the address is awaited, gone with
// the answer, a failure, or the page.
class DataPageTest : public PopupTest {
 protected:
  // Both callbacks can capture this fixture and are stored outside it. They are cleared first,
  // since a later test would otherwise call into a destroyed object.
  void TearDown() override {
    game::DataPageAddress::SetSource({});
    engine::platform::SetUrlOpener({});
    PopupTest::TearDown();
  }
  void OpenPrivacyPage() {
    BootToMenu();
    // Records the address instead of opening a browser, and reports success to the caller.
    engine::platform::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    Popups().Open<game::PrivacyPopup>(ThemeColorEnum::Normal);
    Frames(3);
  }
  // Keeps the request open until the test answers it.
  void HoldRequests() {
    // Keeps both answers in the fixture. Nothing happens until a test calls one of them, and a new
    // request replaces the pair.
    game::DataPageAddress::SetSource([this](game::DataPageAddress::Answer onUrl, game::DataPageAddress::Answer onFailure) {
      ++requests_;
      onUrl_ = std::move(onUrl);
      onFailure_ = std::move(onFailure);
    });
  }
  void ClickMyData() {
    ASSERT_EQ(Do("click Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/PrivacyPopup/MyData"), "");
    Frames(2);
  }
  size_t Circles() {
    size_t count = 0;
    for (const auto& child : Find("Canvas")->children()) {
      // Adds 1 for a match and 0 otherwise. A circle already marked for destruction counts as gone
      // even while it is still in the child list.
      count += child->name() == "LoadingCircle" && !child->IsDestroyPending();
    }
    return count;
  }

  std::vector<std::string> opened_;
  int requests_ = 0;
  game::DataPageAddress::Answer onUrl_, onFailure_;
};

// Both clicks fail with the same text. One declaration covers them, because each logged line only
// has to contain an expected text.
TEST_F(DataPageTest, WithoutASourceTheRequestFailsAndNoCircleStays) {
  ExpectLogged("Failed to get data privacy page URL: no source of the data page address is configured");
  OpenPrivacyPage();
  ClickMyData();
  ClickMyData();
  EXPECT_EQ(Circles(), 0u);
}

TEST_F(DataPageTest, OneCircleUntilTheAddressComesAndThePageOpens) {
  OpenPrivacyPage();
  HoldRequests();
  ClickMyData();
  // These two clicks come while the first request is still open; they must start neither another
  // request nor another circle.
  ClickMyData();
  ClickMyData();
  EXPECT_EQ(Circles(), 1u);
  EXPECT_EQ(requests_, 1) << "one request at a time";
  // Answers the held request by hand, as the real source would do later.
  onUrl_("https://example.com/my-data");
  Frames(2);
  EXPECT_EQ(Circles(), 0u);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/my-data"});

  ClickMyData();
  EXPECT_EQ(requests_, 2) << "answered: the button asks again";
  EXPECT_EQ(Circles(), 1u);
}

TEST_F(DataPageTest, AFailureOrLeavingThePageRemovesTheCircle) {
  ExpectLogged("Failed to get data privacy page URL: offline");
  OpenPrivacyPage();
  HoldRequests();
  ClickMyData();
  onFailure_("offline");
  Frames(2);
  EXPECT_EQ(Circles(), 0u);

  // A failure also ends the request, so this click can start a new one with its own circle.
  ClickMyData();
  EXPECT_EQ(Circles(), 1u);
  Popups().Close();
  Frames(2);
  EXPECT_EQ(Circles(), 0u) << "the circle does not outlive the page";
  // The answer kept by the test outlives the page, so it must stay callable after the close and
  // open nothing.
  onUrl_("https://example.com/late");
  Frames(2);
  EXPECT_TRUE(opened_.empty()) << "nobody is waiting for a late answer";
}

}  // namespace
