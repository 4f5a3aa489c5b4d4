#include "engine/ui/KeyScope.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

using testing::RecordingRenderer;
using testing::UiTest;

// Goes back on Escape the way screens do: hides its own object.
class BackCloser : public Component {
  ENGINE_COMPONENT("BackCloser")
 public:
  bool heard = false;

 protected:
  void Update() override {
    if (!KeyScope::BackPressed(gameObject())) return;
    heard = true;
    gameObject().SetActive(false);
  }
};

class KeyScopeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    KeyNavigation::Reset();
  }
  void TearDown() override {
    KeyNavigation::Reset();
    UiTest::TearDown();
  }

  // A full-screen panel with a picture and a scope, drawn above what came before it.
  Object* MakeScreen(const std::string& name) {
    Object* panel = Child(name, {0, 0, 1080, 1920});
    panel->AddComponent<Image>();
    panel->AddComponent<KeyScope>();
    return panel;
  }
  Button* MakeButton(Object* parent, const std::string& name, Rect rect) {
    Object* object = Child(name, rect, parent);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->onClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // One frame as the application runs it: pointer events, the keyboard, then the update.
  void KeyFrame() {
    EventSystem::Process(world);
    KeyNavigation::Process(world);
    world.Step(1.0f / 60);
    Input::BeginFrame();
  }
  // A key (with modifiers held) pressed on one frame and released on the next.
  void Press(const std::string& key, std::vector<std::string> modifiers = {}) {
    for (const auto& modifier : modifiers) Input::KeyDown(modifier);
    Input::KeyDown(key);
    KeyFrame();
    Input::KeyUp(key);
    for (const auto& modifier : modifiers) Input::KeyUp(modifier);
    KeyFrame();
  }
  std::string FocusedName() const {
    Button* focused = KeyNavigation::Focused();
    return focused ? focused->gameObject().name() : "";
  }

  std::vector<std::string> clicks;
};

TEST_F(KeyScopeTest, TheScopeDrawnLastIsTopMost) {
  Object* lower = MakeScreen("Lower");
  Object* upper = MakeScreen("Upper");
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), upper->GetComponent<KeyScope>());

  // A switched-off scope does not count; its graphics then belong to no screen.
  upper->GetComponent<KeyScope>()->SetEnabled(false);
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), lower->GetComponent<KeyScope>());
  upper->GetComponent<KeyScope>()->SetEnabled(true);

  // A scope that draws nothing is not on screen, even when it comes last.
  Child("Empty", {0, 0, 10, 10})->AddComponent<KeyScope>();
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), upper->GetComponent<KeyScope>());

  // A nested scope drawn last wins over the one around it.
  Object* inner = Child("Inner", {0, 0, 100, 100}, upper);
  inner->AddComponent<Image>();
  inner->AddComponent<KeyScope>();
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), inner->GetComponent<KeyScope>());

  // Sort order, not tree order, decides what is drawn last.
  auto* raised = lower->AddComponent<Canvas>();
  raised->SetOverrideSorting(true);
  raised->SetSortingOrder(5);
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), lower->GetComponent<KeyScope>());

  lower->SetActive(false);
  upper->SetActive(false);
  KeyFrame();
  EXPECT_EQ(KeyScope::TopMost(), nullptr);
}

TEST_F(KeyScopeTest, OneEscapeClosesOnlyTheTopMostScreen) {
  // The upper screen comes first in the tree, so it updates first, yet is drawn on top.
  Object* upper = MakeScreen("Upper");
  auto* sorting = upper->AddComponent<Canvas>();
  sorting->SetOverrideSorting(true);
  sorting->SetSortingOrder(1);
  Object* lower = MakeScreen("Lower");
  auto* upperCloser = upper->AddComponent<BackCloser>();
  auto* lowerCloser = lower->AddComponent<BackCloser>();
  auto* loose = Child("Unscoped", {0, 0, 10, 10})->AddComponent<BackCloser>();
  KeyFrame();

  Press("escape");
  EXPECT_TRUE(upperCloser->heard);
  EXPECT_FALSE(upper->activeSelf());
  EXPECT_FALSE(lowerCloser->heard) << "the screen beneath heard the Escape that closed the one above";
  EXPECT_FALSE(loose->heard) << "an object under no scope reads Escape only while no scope is on screen";

  Press("escape");
  EXPECT_TRUE(lowerCloser->heard);
  EXPECT_FALSE(loose->heard);

  Press("escape");
  EXPECT_TRUE(loose->heard);
}

TEST_F(KeyScopeTest, EscapeDoesNothingWhileTheKeysAreCaptured) {
  Object* panel = MakeScreen("Panel");
  auto* closer = panel->AddComponent<BackCloser>();
  KeyFrame();
  const int owner = 0;
  Input::CaptureKeys(&owner);
  Press("escape");
  EXPECT_FALSE(closer->heard);
  Input::ReleaseKeys(&owner);
}

TEST_F(KeyScopeTest, EnterAndSpacePressTheFocusedElseTheDefaultButton) {
  Object* lower = MakeScreen("Lower");
  lower->GetComponent<KeyScope>()->SetDefaultButton(MakeButton(lower, "LowerDefault", {0, 0, 100, 100}));
  Object* popup = MakeScreen("Popup");
  Button* yes = MakeButton(popup, "Yes", {100, 100, 200, 100});
  MakeButton(popup, "No", {400, 100, 200, 100});
  popup->GetComponent<KeyScope>()->SetDefaultButton(yes);
  KeyFrame();

  Press("return");
  Press("space");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Yes", "Yes"})) << "only the top-most screen's default is pressed";

  // Alt+Enter is the window's.
  clicks.clear();
  Press("return", {"left alt"});
  Press("return", {"right alt"});
  EXPECT_TRUE(clicks.empty());

  // A focused button beats the default.
  Press("tab");
  Press("tab");
  ASSERT_EQ(FocusedName(), "No");
  Press("return");
  EXPECT_EQ(clicks, std::vector<std::string>{"No"});

  // A default that cannot be pressed is not.
  clicks.clear();
  KeyNavigation::Reset();
  yes->SetInteractable(false);
  KeyFrame();
  Press("return");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyScopeTest, TabAndArrowsMoveTheFocusInReadingOrder) {
  Object* lower = MakeScreen("Lower");
  MakeButton(lower, "Beneath", {0, 1700, 100, 100});
  Object* panel = MakeScreen("Panel");
  // Two rows, built out of order; "TopRight" sits a little lower than "TopLeft" but in its row.
  MakeButton(panel, "BottomRight", {600, 400, 200, 100});
  MakeButton(panel, "TopRight", {600, 790, 200, 100});
  MakeButton(panel, "BottomLeft", {100, 400, 200, 100});
  MakeButton(panel, "TopLeft", {100, 800, 200, 100});
  MakeButton(panel, "Disabled", {100, 100, 200, 100})->SetInteractable(false);
  MakeButton(panel, "Hidden", {600, 100, 200, 100})->gameObject().SetActive(false);
  KeyFrame();
  EXPECT_EQ(FocusedName(), "") << "no ring before the player asks for one";

  const std::vector<std::string> tabs = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "TopLeft"};
  for (const std::string& expected : tabs) {
    Press("tab");
    EXPECT_EQ(FocusedName(), expected);
  }
  Press("tab", {"left shift"});
  EXPECT_EQ(FocusedName(), "BottomRight") << "Shift+Tab wraps back to the end";

  struct Step {
    const char* key;
    const char* focused;
  };
  const Step arrows[] = {{"up", "TopRight"},  {"left", "TopLeft"},     {"left", "TopLeft"},
                         {"down", "BottomLeft"}, {"right", "BottomRight"}, {"down", "BottomRight"}};
  for (const Step& step : arrows) {
    Press(step.key);
    EXPECT_EQ(FocusedName(), step.focused) << "after " << step.key;
  }
}

TEST_F(KeyScopeTest, TheFirstArrowFocusesTheFirstButton) {
  Object* panel = MakeScreen("Panel");
  MakeButton(panel, "Second", {100, 400, 200, 100});
  MakeButton(panel, "First", {100, 800, 200, 100});
  KeyFrame();
  Press("down");
  EXPECT_EQ(FocusedName(), "First");
}

TEST_F(KeyScopeTest, TheFocusGoesWithItsButtonItsScreenOrAPress) {
  Object* lower = MakeScreen("Lower");
  MakeButton(lower, "LowerButton", {100, 100, 200, 100});
  Object* panel = MakeScreen("Panel");
  Button* first = MakeButton(panel, "First", {100, 800, 200, 100});
  MakeButton(panel, "Second", {100, 400, 200, 100});
  KeyFrame();

  Press("tab");
  ASSERT_EQ(FocusedName(), "First");
  first->gameObject().SetActive(false);
  KeyFrame();
  EXPECT_EQ(FocusedName(), "");
  Press("tab");
  EXPECT_EQ(FocusedName(), "Second");
  world.Destroy(&KeyNavigation::Focused()->gameObject());
  KeyFrame();
  KeyFrame();
  EXPECT_EQ(FocusedName(), "");

  // The screen closes: the focus does not fall to the one beneath by itself.
  first->gameObject().SetActive(true);
  Press("tab");
  ASSERT_EQ(FocusedName(), "First");
  panel->SetActive(false);
  KeyFrame();
  EXPECT_EQ(FocusedName(), "");
  Press("tab");
  EXPECT_EQ(FocusedName(), "LowerButton");

  // A press of the pointer hands control back to it.
  Input::PointerDown(At({900, 1800}));
  KeyFrame();
  EXPECT_EQ(FocusedName(), "");
}

TEST_F(KeyScopeTest, TheRingIsDrawnAboveTheFocusedScreenButBelowLaterLayers) {
  Object* panel = MakeScreen("Panel");
  MakeButton(panel, "Button", {100, 100, 200, 100});
  // An advert-like layer drawn above every screen, in a colour of its own.
  Object* overlay = Child("Overlay", {0, 0, 50, 50});
  overlay->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  KeyFrame();
  RecordingRenderer renderer;

  const auto draw = [&] {
    renderer.BeginFrame(gfx::Color::Black());
    DrawWorld(world, renderer);
    renderer.EndFrame();
    return renderer.colors;
  };
  const size_t withoutRing = draw().size();
  Press("tab");
  const std::vector<gfx::Color> colors = draw();
  ASSERT_EQ(colors.size(), withoutRing + 8) << "two frames of four sides each";
  EXPECT_EQ(colors.back(), (gfx::Color{0, 0, 1, 1})) << "the later layer stays above the ring";
  EXPECT_EQ(colors[colors.size() - 2], gfx::Color::White()) << "the outer line is white";

  const int owner = 0;
  Input::CaptureKeys(&owner);
  EXPECT_EQ(draw().size(), withoutRing) << "no ring while a full-screen advert holds the keys";
  Input::ReleaseKeys(&owner);
}

}  // namespace
}  // namespace engine::ui
