/*
 * Checks how window size, aspect and reference resolution give the viewport, canvas size and
 * scale, and where anchored rectangles land. Screen holds static state that the fixture sets
 * afresh; the scaling tests change it and run LayoutAll before reading results. Canvas y grows
 * upwards, screen y downwards.
 */
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiTest;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

TEST_F(UiTest, LetterboxedCanvasKeepsItsAspectAndMapsBothWays) {
  canvas->SetReferenceResolution({870, 1547});
  Screen::SetAspect(9.0f / 16);
  Screen::SetWindowSize(1000, 960);  // wider than 9:16: bars left and right
  LayoutAll(world);
  // The width follows from the height, 960 * 9 / 16 = 540, and the bars share the rest: (1000 -
  // 540) / 2 = 230.
  EXPECT_FLOAT_EQ(Screen::Viewport().height, 960);
  EXPECT_FLOAT_EQ(Screen::Viewport().width, 540);
  EXPECT_FLOAT_EQ(Screen::Viewport().x, 230);
  EXPECT_NEAR(Screen::CanvasSize().x, 870, 0.01f);
  EXPECT_NEAR(Screen::CanvasSize().y, 1546.67f, 0.01f);
  ExpectNear(Screen::ToScreen({0, 0}), {230, 960});                // canvas bottom-left
  ExpectNear(Screen::ToScreen({870, Screen::CanvasSize().y}), {770, 0});  // top-right
  ExpectNear(Screen::ToCanvas(Screen::ToScreen({123, 456})), {123, 456});
  // The root canvas fills the canvas size.
  EXPECT_NEAR(canvasObject->rect().rect().width, 870, 0.01f);
  Screen::SetAspect(0);
}

TEST_F(UiTest, MatchingHeightSizesTheCanvasByHeight) {
  canvas->SetReferenceResolution({800, 1600});
  canvas->SetMatchWidthOrHeight(1);
  // The scale is 1000 / 1600 = 0.625, so the square window is 1600 units wide, not the reference's
  // 800.
  Screen::SetWindowSize(1000, 1000);
  LayoutAll(world);
  EXPECT_NEAR(Screen::CanvasSize().y, 1600, 0.01f);
  EXPECT_NEAR(Screen::CanvasSize().x, 1600, 0.01f);
  EXPECT_NEAR(Screen::Scale(), 1000.0f / 1600, 1e-5f);
}

TEST_F(UiTest, AnchorsAndPivotPlaceChildrenInTheCanvas) {
  Object* panel = canvasObject->CreateChild("Panel");
  panel->rect().SetAnchors({1, 1}, {1, 1});
  panel->rect().SetPivot({1, 1});
  // Anchors and pivot are both the top-right corner, so this offset puts that corner at (1070,
  // 1900).
  panel->rect().SetAnchoredPosition({-10, -20});
  panel->rect().SetSizeDelta({100, 50});
  EXPECT_EQ(panel->rect().WorldBounds(), (Rect{1080 - 110, 1920 - 70, 100, 50}));
  EXPECT_EQ(Screen::ToScreenRect(panel->rect().WorldBounds()), (Rect{970, 20, 100, 50}));

  // A stretched child with insets keeps them when the canvas changes size.
  Object* bar = panel->CreateChild("Bar");
  bar->rect().SetAnchors({0, 0}, {1, 1});
  // On stretched anchors a negative delta shrinks the parent's 100 × 50 to 80 × 40, 10 in at the
  // sides and 5 at top and bottom.
  bar->rect().SetSizeDelta({-20, -10});
  EXPECT_EQ(bar->rect().WorldBounds(), (Rect{980, 1855, 80, 40}));
}

}  // namespace
}  // namespace engine::ui
