#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/ads/SimpleWinPopup.h"
#include "game/ads/WinPopup.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/services/Education.h"
#include "game/services/EducationKeepClear.h"
#include "game/services/EducationPopup.h"
#include "game/services/LocalizedText.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using game::Education;
using game::LevelStateController;
using Key = game::LocalizationItemType;

// Plays the first-time tutorials on real level screens.
class TutorialTest : public LevelPlayFixture {
 protected:
  // The shared flags live as long as the process; every test starts as a fresh run of the game.
  void SetUp() override {
    LevelPlayFixture::SetUp();
    Education::showing = false;
    Education::timerSet = false;
  }

  // Boots with the tutorials in `alreadyShown` marked as seen and opens the current level of `category`.
  void Open(const std::string& category, const std::vector<Key>& alreadyShown = {}) {
    const std::string language = language_.empty() ? ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") : language_;
    nlohmann::json preferences = {{"lang_chosen", 1}, {"language", language}};
    for (Key type : alreadyShown) preferences[std::string(game::ToString(type))] = 1;
    WritePreferences(preferences.dump());
    ApplyShotSize();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Enter(category);
  }

  void Enter(const std::string& category) {
    // The category is set before the scene loads, so that the new level screen finds it. Calling
    // this on an open level replaces that screen without dismissing its tutorial.
    Controller().CurrentCategory = Controller().GetCategoryByName(category);
    engine::World::Current().LoadScene(1);
    Frames(1);
  }

  // Searches the whole world from its roots, so an arrow is found wherever it hangs, and more than
  // one would show up in the count.
  static std::vector<game::EducationPopup*> Arrows() {
    std::vector<game::EducationPopup*> arrows;
    for (engine::Object* root : engine::World::Current().AllRoots()) {
      for (auto* arrow : root->GetComponentsInChildren<game::EducationPopup>()) arrows.push_back(arrow);
    }
    return arrows;
  }

  // Frames until a tutorial arrow is on screen; null when none comes within `seconds`.
  game::EducationPopup* WaitForArrow(double seconds = 5) {
    // The look comes before the frame, so an arrow already on screen is returned without time
    // passing. The default of 5 seconds allows 300 frames.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (auto arrows = Arrows(); !arrows.empty()) return arrows.front();
      Frames(1);
    }
    return nullptr;
  }

  // Tells tutorials apart by the localization key of their text, which does not depend on the
  // language. An arrow without a text gives Key::empty.
  static Key Shows(const game::EducationPopup& arrow) {
    auto* text = arrow.textField ? arrow.textField->GetComponentInChildren<game::LocalizedText>() : nullptr;
    return text ? text->key : Key::empty;
  }

  static bool Marked(Key type) { return engine::Preferences::GetInt(std::string(game::ToString(type)), 0) == 1; }
  static void Request(Key type, engine::Object* target) { LevelStateController::TryToEducate(type, target); }

  engine::Object* Slots() const { return Screen()->lettersFields.Get(); }
  engine::Object* HintsButton() const { return &Screen()->hintsButton->gameObject(); }

  // A point at the screen's left edge, where nothing takes a press.
  static engine::Vec2 EmptySpot() { return {4, engine::ui::Screen::WindowSize().y / 2}; }
  // A tap: down on one frame, up on the next.
  void Press() {
    // Down and up are sent in separate frames, so one tap moves the game on by two frames. Tests
    // that count frames have to include them.
    app_->RunFrame([] { engine::Input::PointerDown(EmptySpot()); });
    app_->RunFrame([] { engine::Input::PointerUp(EmptySpot()); });
  }
  // Shows `type` at `target` and waits until a press may dismiss it.
  game::EducationPopup* ShowAndWaitASecond(Key type, engine::Object* target) {
    // The result is null when no arrow came, so callers check it before use.
    Request(type, target);
    game::EducationPopup* arrow = WaitForArrow();
    Frames(62);
    return arrow;
  }

  // Presses the answer button showing the level's answer.
  void PressRightAnswer() {
    auto* box = FindAny("Canvas/Game/ChoseAnAnswerBox")->GetComponent<game::ChoseAnAnswerBox>();
    // Button labels are compared exactly, so the answer is brought to upper case first.
    const std::string right = engine::unicode::ToUpper(LevelStateController::rightAnswer);
    for (size_t i = 0; i < box->buttons.size(); ++i) {
      if (box->buttons[i] && box->buttons[i]->text() == right) {
        ASSERT_EQ(Do("click Canvas/Game/ChoseAnAnswerBox/Answer" + std::to_string(i)), "");
        return;
      }
    }
    FAIL() << "no answer button shows " << right;
  }

  // Waits up to 600 frames, ten seconds. Options on screen are not enough, because a paused level
  // would not yet take the press. A failure here ends only this helper, and the calling test runs
  // on.
  void WaitForAnswers() {
    for (int frame = 0; frame < 600; ++frame) {
      if (game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused) return;
      Frames(1);
    }
    FAIL() << "the answers never became playable";
  }

  // The box takes a moment to come in, hence the wait for its confirm button. A bet is picked
  // before confirming.
  void PlaceBet() {
    ASSERT_EQ(Do("until Canvas/Game/BetBox/Confirm 10"), "");
    ASSERT_EQ(Do("click Canvas/Game/BetBox/Bets/Bet0"), "");
    ASSERT_EQ(Do("click Canvas/Game/BetBox/Confirm"), "");
  }

  // The language of the run; empty: the shots' language, else English.
  std::string language_;
};

TEST_F(TutorialTest, ARequestWhileOneWaitsOrShowsIsDroppedNotPostponed) {
  Open("fruit_veg");
  WaitUntilPlayable();
  Request(Key::education_clear, Slots());
  Frames(30);
  // Half a second has passed since the first request, and its arrow is not up yet. This request
  // must be lost, not queued behind the first.
  Request(Key::education_hints, HintsButton());  // while the first waits for its delay
  game::EducationPopup* arrow = WaitForArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(Shows(*arrow), Key::education_clear);
  Request(Key::education_hints, HintsButton());  // while the first is on screen
  // A press counts only after the arrow has been up for a second, so the tap below would otherwise
  // do nothing.
  Frames(62);
  Press();
  Frames(1);
  EXPECT_TRUE(Arrows().empty());
  // Four seconds are enough for a postponed request to show itself. The missing mark afterwards
  // confirms that the dropped tutorial can still be offered later.
  Frames(240);  // past the pause and the hints delay
  EXPECT_TRUE(Arrows().empty());
  EXPECT_FALSE(Marked(Key::education_hints));
}

TEST_F(TutorialTest, RequestsWaitOutASecondAfterADismissal) {
  Open("fruit_veg");
  WaitUntilPlayable();
  ASSERT_NE(ShowAndWaitASecond(Key::education_clear, Slots()), nullptr);
  ASSERT_EQ(Do("key escape"), "");  // a key dismisses as a touch does
  ASSERT_TRUE(Arrows().empty());
  Request(Key::education_hints, HintsButton());  // the frame after the dismissal
  // An accepted request sets this flag at once, before its arrow appears, so the flag tells right
  // away whether the request was taken.
  EXPECT_FALSE(Education::showing);
  // 50 frames are about 0.83 seconds, still inside the pause. The 20 that follow bring it to 70,
  // about 1.17 seconds, and the same request is then accepted.
  Frames(50);
  Request(Key::education_hints, HintsButton());
  EXPECT_FALSE(Education::showing);
  Frames(20);
  Request(Key::education_hints, HintsButton());
  EXPECT_TRUE(Education::showing);
  game::EducationPopup* arrow = WaitForArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(Shows(*arrow), Key::education_hints);
}

TEST_F(TutorialTest, OnlyAPressAfterTheFirstSecondDismisses) {
  Open("fruit_veg");
  WaitUntilPlayable();
  Request(Key::education_clear, Slots());
  ASSERT_NE(WaitForArrow(), nullptr);
  // Ten frames are far short of the second that has to pass, so the tap must leave the arrow
  // standing.
  Frames(10);
  Press();
  Frames(1);
  EXPECT_EQ(Arrows().size(), 1u) << "a press in the first second dismissed the tutorial";

  // A press held from now on takes the arrow and its text away once the second is over.
  const engine::Ref<engine::Object> text = Arrows().front()->textField;
  // Checked while the arrow is up, so that the false result at the end means the text was removed
  // and not that the reference was empty from the start.
  ASSERT_TRUE(text);
  app_->RunFrame([] { engine::Input::PointerDown(EmptySpot()); });
  // The 14 used below are the 10 frames waited, 2 of the tap, 1 after it and the one that pressed
  // the pointer down. The bounds of 58 and 64 therefore allow 44 to 50 frames in this loop. The
  // limit of 120 ends it if the arrow stays.
  int heldFrames = 0;
  while (!Arrows().empty() && heldFrames < 120) {
    app_->RunFrame();
    ++heldFrames;
  }
  app_->RunFrame([] { engine::Input::PointerUp(EmptySpot()); });
  EXPECT_TRUE(Arrows().empty());
  EXPECT_FALSE(text);
  // Shown 14 frames before the hold's first frame was over; gone by the second's end, not before.
  EXPECT_GE(heldFrames + 14, 58);
  EXPECT_LE(heldFrames + 14, 64);
  EXPECT_FALSE(Education::showing);
}

TEST_F(TutorialTest, ATutorialIsShownOnlyOnceAlsoAfterARestart) {
  Open("fruit_veg");
  WaitUntilPlayable();
  // Decoding to code points before cutting keeps a first letter of several bytes whole.
  const std::string first =
      engine::unicode::Encode(engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces).substr(0, 1));
  ClickWord(first);
  game::EducationPopup* arrow = WaitForArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(Shows(*arrow), Key::education_clear);

  // The mark must come through the restart in the stored preferences, as Open, which writes them
  // anew, is not called again.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Enter("fruit_veg");
  WaitUntilPlayable();
  ClickWord(first);
  // The letter placed above is the game's own trigger. The direct request covers the case in which
  // that trigger does not fire.
  Request(Key::education_clear, Slots());
  Frames(90);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_TRUE(Marked(Key::education_clear));
}

TEST_F(TutorialTest, NoneIsShownWhenTutorialsAreSwitchedOff) {
  // Changed before Open, because the settings are read during the boot.
  ChangeSettings({{"enableEducation", false}});
  Open("fruit_veg");
  WaitUntilPlayable();
  EXPECT_FALSE(LevelStateController::educ);
  ClickWord(engine::unicode::Encode(engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces).substr(0, 1)));
  Request(Key::education_hints, HintsButton());
  // Two and a half seconds, longer than the 90 frames in which the closed-screen case below
  // expects an arrow to be up.
  Frames(150);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_FALSE(Marked(Key::education_clear));
  EXPECT_FALSE(Marked(Key::education_hints));
}

// How a text field is sized and layered, against its own arrow and the control it points at.
struct FieldCase {
  Key type;
  float taller;    // canvas units over the template's height
  // Half of the growth in size, 75 for 150, so a field placed by its centre keeps one edge where
  // it was while the other moves out.
  float moved;     // canvas units up (negative: down) from beside the arrow
  float sideways;  // world units right of the control
  // The test reads 0 as a canvas that does not override sorting, so a real order of 0 cannot be
  // expressed here.
  int order;       // its own drawing order; 0 for the screen's
};

TEST_F(TutorialTest, TextFieldsGrowAwayFromTheArrowAndDrawAboveWhereAsked) {
  const FieldCase cases[] = {
      {Key::education_bet, 150, 75, 0, 0},
      {Key::education_chance_to_mistake, 150, -75, 0, 10},
      {Key::education_task_description, 0, 0, -1, 7},
      {Key::education_hints, 0, 0, 1, 0},
  };
  Open("fruit_veg");
  WaitUntilPlayable();
  const float templateHeight = engine::Templates::Load("EducationTextField")->at("rect").at("size").at(1).get<float>();
  const float unit = Screen()->WorldUnit();
  const engine::Vec2 at = Slots()->rect().position();
  // With nothing marked to keep clear around the control, the table's placement stands.
  engine::Object& screen = engine::World::Current().FindObjectOfType<game::LevelFrontendController>()->gameObject();
  for (auto* marker : screen.GetComponentsInChildren<game::EducationKeepClear>()) {
    marker->SetEnabled(false);
  }
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(game::ToString(c.type)));
    Request(c.type, Slots());
    game::EducationPopup* arrow = WaitForArrow();
    ASSERT_NE(arrow, nullptr);
    engine::Object* field = arrow->textField.Get();
    ASSERT_NE(field, nullptr);
    const float toward = arrow->rect().position().y > at.y ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(arrow->rect().position().x, at.x);
    EXPECT_NEAR(field->rect().size().y, templateHeight + c.taller, 0.01f);
    EXPECT_NEAR(field->rect().position().y, arrow->rect().position().y + toward * 0.9f * unit + c.moved, 0.05f);
    EXPECT_NEAR(field->rect().position().x, at.x + c.sideways * unit, 0.05f);
    for (engine::Object* layer : {&arrow->gameObject(), field}) {
      auto* canvas = layer->GetComponent<engine::ui::Canvas>();
      ASSERT_NE(canvas, nullptr);
      EXPECT_EQ(canvas->overrideSorting(), c.order != 0);
      if (c.order != 0) EXPECT_EQ(canvas->sortingOrder(), c.order);
    }
    Frames(62);
    Press();
    Frames(62);
  }
}

// The pixel button's tutorial is there as soon as the button takes presses, not after the player
// may already have used it. Measured in game time, which the fixed frame step makes exact.
TEST_F(TutorialTest, ThePixelButtonsTutorialComesWithTheButton) {
  Open("sea_life");
  for (int frame = 0; frame < 600 && !(Screen() && Screen()->IsImageReady() && !LevelStateController::isPaused);
       ++frame) {
    Frames(1);
  }
  ASSERT_TRUE(Screen()->IsImageReady());
  const double usable = engine::Time::time;
  game::EducationPopup* arrow = WaitForArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(Shows(*arrow), Key::education_pixelate_button);
  EXPECT_LT(engine::Time::time - usable, 0.25);
}

// A level screen closed while its tutorial waits or shows leaves the next screen free to show one.
struct CloseCase {
  const char* name;
  // After 20 frames the request still waits for its delay; after 90 the arrow is on screen.
  int framesBeforeClosing;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class TutorialClosedScreenTest : public TutorialTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TutorialClosedScreenTest, FreesTheNextScreensTutorials) {
  Open("fruit_veg");
  WaitUntilPlayable();
  Request(Key::education_clear, Slots());
  Frames(GetParam().framesBeforeClosing);
  // Loads the level scene again while the tutorial is pending or up, so nothing has dismissed it
  // by a press.
  Enter("fruit_veg");
  WaitUntilPlayable();
  // Were the flag left set by the closed screen, the request below would be dropped and no arrow
  // would come.
  EXPECT_FALSE(Education::showing);
  Request(Key::education_hints, HintsButton());
  game::EducationPopup* arrow = WaitForArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(Shows(*arrow), Key::education_hints);
}

INSTANTIATE_TEST_SUITE_P(WhileTheTutorial, TutorialClosedScreenTest,
                         ::testing::Values(CloseCase{"Waits", 20}, CloseCase{"Shows", 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each part of the game that offers a tutorial, played the way a player meets it.
class TutorialCallerTest;
// The functions take the test by reference while the test class takes this struct as its
// parameter, so the class is declared ahead of both.
struct CallerCase {
  const char* name;
  const char* category;
  // Written into the settings before the boot; an empty list leaves them alone.
  std::vector<std::pair<const char*, nlohmann::ordered_json>> settings;
  // Tutorials that would come earlier on the way and take the place of the expected one. After a
  // bet, for example, education_bet is marked so that education_hints is the first to appear.
  std::vector<Key> alreadyShown;
  std::function<void(TutorialCallerTest&)> play;
  Key type;
  // Called after the arrow has come, since a control such as the win popup's description may not
  // exist before. Null fails the test.
  std::function<engine::Object*(TutorialCallerTest&)> target;
};
void PrintTo(const CallerCase& c, std::ostream* out) { *out << c.name; }

struct LanguageScreenCase {
  const char* language;
  int width, height;
};
void PrintTo(const LanguageScreenCase& c, std::ostream* out) {
  *out << c.language << " " << c.width << "x" << c.height;
}

class TutorialCallerTest : public TutorialTest,
                           public ::testing::WithParamInterface<std::tuple<CallerCase, LanguageScreenCase>> {
 public:
  void WaitThenClickWord(const std::u32string& word) {
    WaitUntilPlayable();
    ClickWord(engine::unicode::Encode(word));
  }
  void AnswerRight() {
    WaitForAnswers();
    PressRightAnswer();
  }
  void OpenHintsAfterBet() {
    PlaceBet();
    WaitForAnswers();
    ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  }
  void BetOnly() { PlaceBet(); }
  void Playable() { WaitUntilPlayable(); }
  engine::Object* At(const std::string& path) const { return FindAny(path); }
  engine::Object* HintsControl() const { return HintsButton(); }
  engine::Object* SlotRow() const { return Slots(); }
  engine::Object* ActionIcon() const { return &Screen()->gameActionIcon->gameObject(); }
};

// Gives code points, so that reversing or cutting the answer works on whole letters. It reads the
// level in play, so it is called from the play functions and not while the table is built.
std::u32string Answer() { return engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces); }

// Gives null when the popup or its button is missing, which the test reports as a missing target.
engine::Object* WinDescription(TutorialCallerTest&) {
  auto* win = engine::World::Current().FindObjectOfType<game::WinPopup>();
  return win && win->descriptionButton ? &win->descriptionButton->gameObject() : nullptr;
}

engine::Object* SimpleWinDescription(TutorialCallerTest&) {
  auto* win = engine::World::Current().FindObjectOfType<game::SimpleWinPopup>();
  return win && win->description ? &win->description->gameObject() : nullptr;
}

const CallerCase kCallers[] = {
    {"WrongAnswer", "fruit_veg", {}, {Key::education_clear},
     [](TutorialCallerTest& t) {
       const std::u32string answer = Answer();
       // An answer that reads the same backwards would be right when reversed, and the level would
       // be won instead of failed.
       ASSERT_NE(std::u32string(answer.rbegin(), answer.rend()), answer);
       t.WaitThenClickWord(std::u32string(answer.rbegin(), answer.rend()));
     },
     Key::education_hints, [](TutorialCallerTest& t) { return t.HintsControl(); }},
    {"LetterPlaced", "fruit_veg", {}, {}, [](TutorialCallerTest& t) { t.WaitThenClickWord(Answer().substr(0, 1)); },
     Key::education_clear, [](TutorialCallerTest& t) { return t.SlotRow(); }},
    {"PixelMode", "sea_life", {}, {}, [](TutorialCallerTest& t) { t.Playable(); }, Key::education_pixelate_button,
     [](TutorialCallerTest& t) { return t.ActionIcon(); }},
    {"ErasureMode", "birds_bugs", {}, {}, [](TutorialCallerTest& t) { t.Playable(); }, Key::education_erasure,
     [](TutorialCallerTest& t) { return t.At(kPicture); }},
    {"PlanksMode", "plants", {}, {}, [](TutorialCallerTest& t) { t.Playable(); }, Key::education_aim_button,
     [](TutorialCallerTest& t) { return t.ActionIcon(); }},
    {"BetBox", "animals", {{"useBets", true}}, {}, [](TutorialCallerTest&) {}, Key::education_bet,
     [](TutorialCallerTest& t) { return t.At("Canvas/Game/BetBox/Confirm"); }},
    {"BetPlaced", "animals", {{"useBets", true}}, {Key::education_bet}, [](TutorialCallerTest& t) { t.BetOnly(); },
     Key::education_hints, [](TutorialCallerTest& t) { return t.HintsControl(); }},
    {"HintsPanelAfterBet", "animals", {{"useBets", true}}, {Key::education_bet, Key::education_hints},
     [](TutorialCallerTest& t) { t.OpenHintsAfterBet(); }, Key::education_chance_to_mistake,
     [](TutorialCallerTest& t) { return t.At("Canvas/Popups/HintsPopup/Buttons/Solve"); }},
    {"WinScreen", "animals", {}, {}, [](TutorialCallerTest& t) { t.AnswerRight(); }, Key::education_task_description,
     WinDescription},
    {"SimpleWinScreen", "animals", {{"simplifiedWinPopup", true}}, {}, [](TutorialCallerTest& t) { t.AnswerRight(); },
     Key::education_task_description, SimpleWinDescription},
};

// Each caller on a small and a tall screen in every language: the tutorial comes at its control,
// and its arrow and text leave the control and everything the screen marks to keep clear (its
// title, the coins, the board, the stakes, the continue button) in view.
TEST_P(TutorialCallerTest, OffersItsTutorialAtItsControl) {
  const CallerCase& c = std::get<0>(GetParam());
  const LanguageScreenCase& shape = std::get<1>(GetParam());
  language_ = shape.language;
  width_ = shape.width;
  height_ = shape.height;
  if (!c.settings.empty()) ChangeSettings(c.settings);
  Open(c.category, c.alreadyShown);
  c.play(*this);
  game::EducationPopup* arrow = WaitForArrow(8);
  ASSERT_NE(arrow, nullptr) << "no tutorial came";
  EXPECT_EQ(Shows(*arrow), c.type);
  EXPECT_TRUE(Marked(c.type));
  engine::Object* target = c.target(*this);
  ASSERT_NE(target, nullptr);
  EXPECT_NEAR(arrow->rect().position().x, target->rect().position().x, 0.05f);

  // Frames for the bobbing arrow to settle into its swing before the look is taken.
  Frames(20);
  if (const std::string dir = ShotOption("GLIMPSE_SHOTS", ""); !dir.empty()) {
    Do("screenshot " + dir + "/tutorial-" + c.name + "-" + shape.language + std::to_string(shape.width) + ".png");
  }
  // The text stays on the screen, and neither it nor the arrow takes a press from the controls.
  engine::Object* field = arrow->textField.Get();
  ASSERT_NE(field, nullptr);
  const engine::Rect screen = engine::RectTransform::ScreenRect();
  const engine::Rect bounds = field->rect().WorldBounds();
  EXPECT_GE(bounds.x, screen.x);
  EXPECT_GE(bounds.y, screen.y);
  EXPECT_LE(bounds.x + bounds.width, screen.x + screen.width);
  EXPECT_LE(bounds.y + bounds.height, screen.y + screen.height);
  const engine::Rect control = target->rect().WorldBounds();
  EXPECT_FALSE(bounds.Overlaps(control)) << "the text covers its control";
  EXPECT_FALSE(arrow->rect().WorldBounds().Overlaps(control)) << "the arrow covers its control";
  for (engine::Object* root : engine::World::Current().AllRoots()) {
    for (auto* marker : root->GetComponentsInChildren<game::EducationKeepClear>()) {
      engine::Object& kept = marker->gameObject();
      if (&kept == target || target->IsChildOf(&kept)) continue;
      EXPECT_FALSE(bounds.Overlaps(kept.rect().WorldBounds())) << "the text covers " << kept.Path();
    }
  }
  for (engine::Object* shown : {&arrow->gameObject(), field}) {
    const engine::Vec2 point = engine::ui::Screen::ToScreen(shown->rect().WorldBounds().center());
    for (engine::ui::Graphic* hit : engine::ui::EventSystem::RaycastAll(engine::World::Current(), point)) {
      engine::Object* owner = hit->object();
      EXPECT_FALSE(owner == shown || owner->IsChildOf(shown))
          << hit->object()->Path() << " catches presses";
    }
  }
}

const LanguageScreenCase kLanguageScreens[] = {
    {"english", 540, 960},  {"german", 540, 960},   {"french", 540, 960},   {"spanish", 540, 960},
    {"russian", 540, 960},  {"english", 1080, 2340}, {"german", 1080, 2340}, {"french", 1080, 2340},
    {"spanish", 1080, 2340}, {"russian", 1080, 2340},
};

INSTANTIATE_TEST_SUITE_P(Callers, TutorialCallerTest,
                         ::testing::Combine(::testing::ValuesIn(kCallers), ::testing::ValuesIn(kLanguageScreens)),
                         [](const auto& info) {
                           const LanguageScreenCase& shape = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_" + shape.language +
                                  std::to_string(shape.width) + "x" + std::to_string(shape.height);
                         });

}  // namespace
