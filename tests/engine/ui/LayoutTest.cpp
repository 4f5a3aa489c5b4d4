/*
 * Builds small object trees under the fixture's canvas, runs layout and compares the resulting
 * bounds with sums worked out by hand. Components are configured first and bounds are read only
 * after a layout pass, either a direct LayoutAll or a world step once InstallLayout has been
 * called. Expected rectangles go through FromTopLeft, so they can be added up from padding, cell
 * sizes and spacing, counted from the top. Sizes(1) is the vertical axis.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Child bounds relative to the group's top-left corner, x right and y down, for readable tables.
Rect FromTopLeft(const Object& group, const Object& child) {
  // World bounds grow upwards, so a top edge is y + height and the distance down is the group's
  // top minus the child's top. A group at y 0 with height 400 and a child at y 320 with height 50
  // give 400 - 370 = 30.
  const Rect g = group.rect().WorldBounds();
  const Rect c = child.rect().WorldBounds();
  return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
}

struct GridCase {
  const char* name;
  GridLayoutGroup::Corner corner;
  TextAnchor alignment;
  // Top-left corners of children 0, 2 and 4 (of 5) from the group's top-left.
  Vec2 first, third, fifth;
};

TEST_F(UiTest, GridWithFixedColumnsPlacesCellsFromTheStartCorner) {
  // 3 columns of 100 × 50, spacing 10 × 5, padding left 20 top 30, in a 500 × 400 rect:
  // content is 320 × 105, leaving 160 across (500 - 320 - 20) and 265 down (400 - 105 - 30).
  const GridCase cases[] = {
      {"upper left", GridLayoutGroup::Corner::UpperLeft, TextAnchor::UpperLeft, {20, 30}, {240, 30}, {130, 85}},
      {"upper right", GridLayoutGroup::Corner::UpperRight, TextAnchor::UpperLeft, {240, 30}, {20, 30}, {130, 85}},
      {"lower left", GridLayoutGroup::Corner::LowerLeft, TextAnchor::UpperLeft, {20, 85}, {240, 85}, {130, 30}},
      {"middle center", GridLayoutGroup::Corner::UpperLeft, TextAnchor::MiddleCenter, {100, 162.5f}, {320, 162.5f},
       {210, 217.5f}},
      {"lower right", GridLayoutGroup::Corner::UpperLeft, TextAnchor::LowerRight, {180, 295}, {400, 295}, {290, 350}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object* holder = Child(std::string("Grid ") + c.name, {0, 0, 500, 400});
    auto* grid = holder->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    // The order is left, right, top, bottom: 20 shifts the cells right and 30 shifts them down.
    grid->SetPadding({20, 0, 30, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(c.corner);
    grid->SetChildAlignment(c.alignment);
    std::vector<Object*> cells;
    // Rows hold three cells, so 0 and 2 are the ends of the first row and 4 is the middle of the
    // second: x 20 + 110 = 130, y 30 + 55 = 85 from the upper left. MiddleCenter adds half the
    // spare room, 80 across and 132.5 down.
    for (int i = 0; i < 5; ++i) cells.push_back(holder->CreateChild("Cell"));
    LayoutAll(world);
    EXPECT_EQ(FromTopLeft(*holder, *cells[0]), (Rect{c.first.x, c.first.y, 100, 50}));
    EXPECT_EQ(FromTopLeft(*holder, *cells[2]), (Rect{c.third.x, c.third.y, 100, 50}));
    EXPECT_EQ(FromTopLeft(*holder, *cells[4]), (Rect{c.fifth.x, c.fifth.y, 100, 50}));
    EXPECT_FLOAT_EQ(grid->Sizes(1).preferred, 30 + 50 * 2 + 5);
    // The next case puts its own grid on the same spot of the same canvas, so this one is switched
    // off first.
    holder->SetActive(false);
  }
}

TEST_F(UiTest, GridRelaysWhenChildrenChangeAndSkipsInactiveOrIgnoredOnes) {
  Object* holder = Child("Grid", {0, 0, 300, 300});
  auto* grid = holder->AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  Object* a = holder->CreateChild("A");
  Object* b = holder->CreateChild("B");
  LayoutAll(world);
  EXPECT_EQ(FromTopLeft(*holder, *b), (Rect{100, 0, 100, 100}));

  a->SetActive(false);
  // It stands between B and C among the children: if it took a cell, C would land in the second
  // row at (0, 100).
  holder->CreateChild("Floating")->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  Object* c = holder->CreateChild("C");
  InstallLayout(world);
  // LayoutAll is not called again here, so B's move into the first cell has to come from the step.
  world.Step();
  EXPECT_EQ(FromTopLeft(*holder, *b), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(FromTopLeft(*holder, *c), (Rect{100, 0, 100, 100}));
}

TEST_F(UiTest, VerticalGroupControllingHeightsStacksPreferredHeights) {
  Object* holder = Child("List", {0, 0, 400, 500});
  auto* list = holder->AddComponent<VerticalLayoutGroup>();
  list->SetPadding({10, 20, 5, 0});
  list->SetSpacing(10);
  list->SetChildForceExpandHeight(false);
  list->SetChildAlignment(TextAnchor::UpperLeft);
  Object* first = holder->CreateChild("First");
  first->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  Object* second = holder->CreateChild("Second");
  second->AddComponent<LayoutElement>()->SetPreferredHeight(60);
  // Padding is left 10, right 20 and top 5, so widths are 400 - 30 = 370 and the second child
  // starts at 5 + 40 + 10 = 55.
  LayoutAll(world);
  // Widths fill the group inside the padding (force expand width).
  EXPECT_EQ(FromTopLeft(*holder, *first), (Rect{10, 5, 370, 40}));
  EXPECT_EQ(FromTopLeft(*holder, *second), (Rect{10, 55, 370, 60}));
  EXPECT_FLOAT_EQ(list->Sizes(1).preferred, 5 + 40 + 10 + 60);

  // Force expand shares the spare height: 500 - 115 = 385 over two children.
  list->SetChildForceExpandHeight(true);
  LayoutAll(world);
  EXPECT_FLOAT_EQ(FromTopLeft(*holder, *first).height, 40 + 192.5f);
  EXPECT_FLOAT_EQ(FromTopLeft(*holder, *second).y, 5 + 232.5f + 10);

  // Not controlling heights: children keep theirs and are placed by alignment.
  list->SetChildForceExpandHeight(false);
  list->SetChildControlHeight(false);
  list->SetChildAlignment(TextAnchor::LowerCenter);
  // Heights are now the children's own, while x is passed through unchanged because the group
  // still controls widths. The stack ends on the bottom edge, which puts the second child at 430
  // and the first at 390.
  first->rect().SetSizeDelta({first->rect().sizeDelta().x, 30});
  second->rect().SetSizeDelta({second->rect().sizeDelta().x, 70});
  LayoutAll(world);
  EXPECT_EQ(FromTopLeft(*holder, *second), (Rect{10, 500 - 70, 370, 70}));
  EXPECT_EQ(FromTopLeft(*holder, *first), (Rect{10, 500 - 70 - 10 - 30, 370, 30}));
}

TEST_F(UiTest, SizeFitterGrowsContentToItsList) {
  Object* content = Child("Content", {0, 0, 300, 10});
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(5);
  list->SetChildForceExpandHeight(false);
  content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 4; ++i) content->CreateChild("Row")->AddComponent<LayoutElement>()->SetPreferredHeight(100);
  // The fitter replaces the starting height of 10 with the list's preferred 415, and the rows must
  // be placed against that new height in the same call: the fourth starts 3 * 105 = 315 below the
  // new top.
  LayoutAll(world);
  EXPECT_FLOAT_EQ(content->rect().rect().height, 4 * 100 + 3 * 5);
  EXPECT_FLOAT_EQ(FromTopLeft(*content, *content->child(3)).y, 315);
}

}  // namespace
}  // namespace engine::ui
