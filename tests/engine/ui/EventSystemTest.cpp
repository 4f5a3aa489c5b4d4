/*
 * Drives the UI with simulated pointer input and checks which component reacts: clicks, button
 * tints, drags, hovering and scrolling. Input is queued through Input or the fixture's Click and
 * Drag helpers, and running a frame delivers it, so direct Input calls need a Frame before the
 * result is read. EventSystemTest adds buttons that count their clicks, and ScrollTest builds on
 * it with a scrolling list whose numbers the later tests rely on. Positions have y growing
 * upwards, so dragging a list up reveals what lies below.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TouchArea.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Records the drag events it receives.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_COMPONENT("DragRecorder")
 public:
  // Keeps the press position from the begin event itself, to show that it is already filled in
  // when the drag starts.
  void OnBeginDrag(const PointerEventData& data) override {
    begun++;
    pressPosition = data.pressPosition;
  }
  // Copies the whole event, so a test can examine the final move after the gesture has ended.
  void OnDrag(const PointerEventData& data) override {
    drags++;
    last = data;
  }
  void OnEndDrag(const PointerEventData&) override { ended++; }
  int begun = 0, drags = 0, ended = 0;
  Vec2 pressPosition;
  PointerEventData last;
};

class EventSystemTest : public UiTest {
 protected:
  // Builds a button whose listener holds a reference to the caller's counter, so the counter must
  // outlive any click on the button. The Image gives the button something to be hit on and to
  // tint; tests read it back through targetGraphic().
  Button* MakeButton(const std::string& name, Rect rect, int& clicks, Object* parent = nullptr) {
    Object* object = Child(name, rect, parent);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    button->onClick().AddListener([&clicks] { ++clicks; });
    return button;
  }
};

TEST_F(EventSystemTest, TouchGoesToTheTopMostTarget) {
  int lower = 0, upper = 0;
  MakeButton("Lower", {100, 100, 200, 200}, lower);
  Button* top = MakeButton("Upper", {150, 150, 200, 200}, upper);

  Click({200, 200});  // both overlap here; the later sibling is drawn on top
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  // A group that lets touches through makes the button below take them.
  auto* group = top->gameObject().AddComponent<CanvasGroup>();
  // The group sits on the upper button's own object, so the flag opens that button to touches
  // without hiding it.
  group->SetBlocksRaycasts(false);
  Click({200, 200});
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 1);
  group->SetBlocksRaycasts(true);

  // An invisible touch area above swallows the touch; a graphic with raycastTarget off does not.
  Object* shield = Child("Shield", {0, 0, 1080, 1920});
  shield->AddComponent<TouchArea>();
  Click({200, 200});
  EXPECT_EQ(upper, 1);
  shield->GetComponent<TouchArea>()->SetRaycastTarget(false);
  Click({200, 200});
  EXPECT_EQ(upper, 2);
}

TEST_F(EventSystemTest, DisabledButtonsAndGroupsTakeNoClicks) {
  int clicks = 0;
  Button* button = MakeButton("Button", {0, 0, 100, 100}, clicks);
  button->SetInteractable(false);
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabled);

  // The button's own switch goes back on first, leaving the group on the canvas as the sole reason
  // for the next click to be refused.
  button->SetInteractable(true);
  canvasObject->AddComponent<CanvasGroup>()->SetInteractable(false);
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());

  canvasObject->GetComponent<CanvasGroup>()->SetInteractable(true);
  // The button is fully usable again here; the count stays at 0 because nobody is listening.
  button->onClick().RemoveAllListeners();
  Click({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->onClick().ListenerCount(), 0u);
}

TEST_F(EventSystemTest, PressTintsTheButtonUntilRelease) {
  int clicks = 0;
  Button* button = MakeButton("Button", {0, 0, 100, 100}, clicks);
  // Press and release are split over two frames so that the pressed state can be seen in between;
  // the click arrives with the release.
  Input::PointerDown(At({50, 50}));
  Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressed);
  Input::PointerUp(At({50, 50}));
  Frame();
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normal);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, RotatedTargetsAreHitByTheirTurnedRect) {
  int clicks = 0;
  Button* button = MakeButton("Diamond", {0, 0, 100, 100}, clicks);
  // With the pivot in the centre, the anchored position places the middle of the square at (500,
  // 500) and the rotation turns it on the spot.
  button->rect().SetPivot({0.5f, 0.5f});
  button->rect().SetAnchoredPosition({500, 500});
  button->rect().SetRotation(45);
  Click({500 + 65, 500});  // inside the diamond (half diagonal 70.7)
  EXPECT_EQ(clicks, 1);
  // A point is in the diamond when its x and y distances from the centre add up to at most 70.7.
  // Here 45 + 45 = 90 misses, though 45 is within the unrotated half side of 50; the earlier point
  // had 65 + 0.
  Click({500 + 45, 500 + 45});  // inside the unrotated square, outside the diamond
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MasksClipTouches) {
  Object* viewport = Child("Viewport", {0, 0, 100, 100});
  viewport->AddComponent<RectMask2D>();
  int clicks = 0;
  MakeButton("Wide", {0, 0, 300, 100}, clicks, viewport);
  // x = 250 is inside the button, which is 300 wide, but beyond the mask's 100.
  Click({250, 50});
  EXPECT_EQ(clicks, 0);
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MovingPastTheThresholdIsADragNotAClick) {
  int clicks = 0;
  Button* button = MakeButton("Slot", {0, 0, 400, 400}, clicks);
  auto* recorder = button->gameObject().AddComponent<DragRecorder>();

  // Half the threshold still counts as a click and starts no drag.
  Drag({100, 100}, {EventSystem::DragThreshold() / 2, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->begun, 0);

  Drag({100, 100}, {250, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->begun, 1);
  EXPECT_EQ(recorder->ended, 1);
  // A lower bound, so the test does not depend on whether the move that starts the drag is also
  // reported as a drag.
  EXPECT_GE(recorder->drags, 4);
  // The press position is where the pointer went down, not where it crossed the threshold.
  EXPECT_EQ(recorder->pressPosition, (Vec2{100, 100}));
  EXPECT_NEAR(recorder->last.position.x - recorder->last.pressPosition.x, 250, 0.01f);
  EXPECT_NEAR(recorder->last.screenPosition.x - recorder->last.pressScreenPosition.x, 250, 0.01f);
  // The delta covers the last move alone, 50 of the 250 units, and not the way from the press.
  EXPECT_NEAR(recorder->last.delta.x, 50, 0.01f);
}

TEST_F(EventSystemTest, TheMouseHighlightsTheButtonUnderIt) {
  int clicks = 0;
  Button* button = MakeButton("Button", {100, 100, 200, 200}, clicks);
  const Button::Colors& colors = button->colors();
  // Looks the tint up on each call, because it changes from frame to frame.
  auto tint = [&] { return button->targetGraphic()->tint(); };

  Input::HoverMove(At({200, 200}));
  Frame();
  EXPECT_EQ(tint(), colors.highlighted);
  Input::PointerDown(At({200, 200}));
  Frame();
  EXPECT_EQ(tint(), colors.pressed) << "pressed beats highlighted";
  Input::PointerUp(At({200, 200}));
  Frame();
  EXPECT_EQ(tint(), colors.highlighted);

  Input::HoverMove(At({600, 600}));
  Frame();
  EXPECT_EQ(tint(), colors.normal);

  // Hidden and shown again under a resting mouse, it lights up again within a tenth of a second
  // (a still mouse is tested every sixth frame).
  Input::HoverMove(At({200, 200}));
  Frame();
  button->gameObject().SetActive(false);
  Frame();
  button->gameObject().SetActive(true);
  // Six frames are sure to include one in which the still mouse is tested, wherever in the cycle
  // the button reappears.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(tint(), colors.highlighted);

  button->SetInteractable(false);
  Frame();
  EXPECT_EQ(tint(), colors.disabled);
  // Enabled again before the mouse leaves, so that the normal tint below comes from the end of
  // hovering and not from a change of the disabled state alone.
  button->SetInteractable(true);

  Input::HoverEnd();  // the mouse left the window
  Frame();
  EXPECT_EQ(tint(), colors.normal);
}

TEST_F(EventSystemTest, ATouchNeverHighlights) {
  int clicks = 0;
  Button* button = MakeButton("Button", {100, 100, 200, 200}, clicks);
  Input::PointerDown(At({200, 200}));
  Frame();
  // Five units of travel stay within what counts as a click, so the touch goes through down, move
  // and up without becoming a drag.
  Input::PointerMove(At({205, 200}));
  Frame();
  Input::PointerUp(At({205, 200}));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isHovered());
  EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normal);
}

// A list 1000 high in a viewport 400 high, which leaves 600 units to scroll. The viewport covers
// 100 to 500 on both axes, and the tests choose their pointer positions and expected offsets from
// these sizes.
class ScrollTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    viewport = Child("Scroll", {100, 100, 400, 400});
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask2D>();
    scroll = viewport->AddComponent<ScrollRect>();
    content = viewport->CreateChild("Content");
    // The content spans the viewport's width and hangs from its top edge. An anchored y of 0
    // therefore shows the top, 600 shows the bottom, and a growing y moves the content up. The
    // size delta's x of 0 means exactly as wide as the viewport.
    content->rect().SetAnchors({0, 1}, {1, 1});
    content->rect().SetPivot({0.5f, 1});
    content->rect().SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    InstallLayout(world);
  }
  Object* viewport = nullptr;
  ScrollRect* scroll = nullptr;
  Object* content = nullptr;
};

TEST_F(ScrollTest, ClampedScrollingStopsAtTheEnds) {
  // Without inertia the content rests where the drag leaves it, so the offset can be compared with
  // the distance dragged.
  scroll->SetInertia(false);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  Drag({300, 300}, {0, 300});
  EXPECT_NEAR(content->rect().anchoredPosition().y, 300, 0.5f);
  // The normalized position runs from 1 at the top to 0 at the bottom: 300 of 600 units scrolled
  // gives 0.5.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 600, 1e-3f);

  Drag({300, 150}, {0, 1500});  // far past the bottom of the content
  for (int i = 0; i < 120; ++i) Frame();
  // The drag asks for 300 + 1500 = 1800 and is held at 600. The frames before this show that the
  // content also stays there.
  EXPECT_NEAR(content->rect().anchoredPosition().y, 600, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.01f);
  Drag({300, 300}, {0, -200});  // pulling down at the top goes nowhere
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaCarriesOn) {
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  Drag({300, 300}, {0, -200});
  // Elastic movement lets the content past its end but by less than the pointer travelled, so y
  // lies between -200 and -1.
  EXPECT_LT(content->rect().anchoredPosition().y, -1);
  EXPECT_GT(content->rect().anchoredPosition().y, -200);  // resisted
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.5f);

  Drag({300, 200}, {0, 200}, 4);
  // Taken right after the release: any further movement in the next frame comes from inertia, as
  // no pointer is down.
  const float released = content->rect().anchoredPosition().y;
  Frame();
  EXPECT_GT(content->rect().anchoredPosition().y, released);
}

TEST_F(ScrollTest, ButtonsInsideTheListStillScrollAndDoNotClick) {
  int clicks = 0;
  Button* item = MakeButton("Item", {0, 0, 400, 100}, clicks, content);
  // Anchors and pivot in the top left corner make the item the first 100 units of the content, at
  // heights 400 to 500 on screen, where the pointer goes down at 450.
  item->rect().SetAnchors({0, 1}, {0, 1});
  item->rect().SetPivot({0, 1});
  item->rect().SetAnchoredPosition({0, 0});
  scroll->SetInertia(false);
  // The item follows the pointer by the same 200 units, so the release still happens over it. It
  // is the drag that suppresses the click, not the pointer leaving the button.
  Drag({300, 450}, {0, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 200, 0.5f);
  EXPECT_FALSE(item->isPressed());
  // Back to the top, which puts the item under (300, 450) again for a plain click.
  scroll->SetVerticalNormalizedPosition(1);
  Click({300, 450});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(ScrollTest, TheWheelScrollsByNotchesAndStopsAtBothEndsWhateverTheMovement) {
  const ScrollRect::MovementType types[] = {ScrollRect::MovementType::Clamped, ScrollRect::MovementType::Elastic,
                                            ScrollRect::MovementType::Unrestricted};
  // Puts the mouse over the list, turns the wheel, runs one frame and returns the content's
  // offset. Wheel input queued before the call is delivered in that same frame.
  const auto wheel = [&](float notches) {
    Input::HoverMove(At({300, 300}));
    Input::Scroll({0, notches});
    Frame();
    return content->rect().anchoredPosition().y;
  };
  for (ScrollRect::MovementType type : types) {
    SCOPED_TRACE(static_cast<int>(type));
    scroll->SetMovementType(type);
    scroll->SetVerticalNormalizedPosition(1);
    // Towards the player shows what is below: the content moves up, 100 units a notch.
    EXPECT_NEAR(wheel(-3), 300, 0.01f);
    // Ten more notches would lead to 300 + 1000 = 1300; the offset stops at 600 even for the
    // elastic and unrestricted types.
    EXPECT_NEAR(wheel(-10), 600, 0.01f) << "stops at the bottom";
    // A touchpad's fractions of a notch add up within a frame.
    Input::Scroll({0, 0.125f});
    // Together with the eighth queued above this is a quarter notch, 25 units: 600 - 25 = 575.
    EXPECT_NEAR(wheel(0.125f), 575, 0.01f);
    // This speed would carry the content on if the wheel left it alone; the checks below want both
    // the offset and the velocity at zero.
    scroll->SetVelocity({0, 500});
    EXPECT_NEAR(wheel(100), 0, 0.01f) << "stops at the top";
    EXPECT_EQ(scroll->velocity(), Vec2{}) << "the wheel stops the inertia";
  }
}

TEST_F(ScrollTest, TheWheelReachesTheListUnderTheMouseOnly) {
  int clicks = 0;
  Button* item = MakeButton("Item", {0, 0, 400, 100}, clicks, content);
  item->rect().SetAnchors({0, 1}, {0, 1});
  item->rect().SetPivot({0, 1});
  item->rect().SetAnchoredPosition({0, 0});

  Input::HoverMove(At({300, 450}));  // over the button in the list
  Input::Scroll({0, -1});
  Frame();
  // The button under the mouse does not swallow the wheel; it reaches the list around it.
  EXPECT_NEAR(content->rect().anchoredPosition().y, 100, 0.01f);

  Input::HoverMove(At({800, 800}));  // beside the list
  Input::Scroll({0, -1});
  Frame();
  Input::HoverEnd();  // no mouse over the window
  Input::Scroll({0, -1});
  Frame();
  // Still the 100 units of the first notch, so neither of the two later turns moved the list.
  EXPECT_NEAR(content->rect().anchoredPosition().y, 100, 0.01f);
}

TEST_F(ScrollTest, AHalfHiddenItemScrollsWhollyIntoView) {
  Object* item = Child("Item", {0, 0, 400, 100}, content);
  item->rect().SetAnchors({0, 1}, {0, 1});
  item->rect().SetPivot({0, 1});
  struct Case {
    float itemTop;  // below the content's top
    float scrolled;
    float expected;
  };
  // The view shows the 400 units from the scrolled offset on. An item at 350 ends at 450, so the
  // offset must grow to 450 - 400 = 50. One at 950 ends at 1050 and would need 650, but the range
  // ends at 600.
  const Case cases[] = {
      {350, 0, 50},     // cut by the bottom edge: the content moves up
      {100, 150, 100},  // cut by the top edge: down
      {100, 50, 50},    // already in view: nothing moves
      {950, 0, 600},    // as far as the content's end allows
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.itemTop);
    // Negative because y grows upwards while itemTop is measured downwards from the content's top.
    item->rect().SetAnchoredPosition({0, -entry.itemTop});
    content->rect().SetAnchoredPosition({0, entry.scrolled});
    // Takes effect at once: the offset is read without a frame in between.
    scroll->ScrollIntoView(*item);
    EXPECT_NEAR(content->rect().anchoredPosition().y, entry.expected, 0.01f);
  }
}

TEST_F(ScrollTest, ASidewaysListTakesTheOrdinaryWheel) {
  // Turns the list on its side: full height, hung from the left edge and 1000 wide, so x runs from
  // 0 down to -600 as it scrolls right.
  content->rect().SetAnchors({0, 0}, {0, 1});
  content->rect().SetPivot({0, 0.5f});
  content->rect().SetSizeDelta({1000, 0});
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  Input::HoverMove(At({300, 300}));
  Input::Scroll({0, -2});
  Frame();
  // With vertical scrolling off, the wheel's two notches move the content sideways, 100 units
  // each.
  EXPECT_NEAR(content->rect().anchoredPosition().x, -200, 0.01f);
  // A sideways wheel has the opposite sign: +1 on x moves the content left just as -1 on y does,
  // from -200 to -300.
  Input::Scroll({1, 0});
  Frame();
  EXPECT_NEAR(content->rect().anchoredPosition().x, -300, 0.01f);
}

}  // namespace
}  // namespace engine::ui
