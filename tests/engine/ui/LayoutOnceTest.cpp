#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// A column that keeps its children's own heights and stacks them from the top.
VerticalLayoutGroup* Column(Object* object) {
  auto* column = object->AddComponent<VerticalLayoutGroup>();
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  column->SetChildAlignment(TextAnchor::UpperLeft);
  return column;
}

// A box whose height follows the column inside it.
Object* FittedBox(Object* parent, const std::string& name) {
  Object* box = parent->CreateChild(name);
  Column(box);
  box->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  return box;
}

float TopInParent(const Object& object) {
  const Rect parent = object.parent()->rect().WorldBounds();
  const Rect own = object.rect().WorldBounds();
  return (parent.y + parent.height) - (own.y + own.height);
}

// Each fitter reads the size of the box below it as the previous pass left it, so every level
// of nesting costs one more pass; one layout call still has to end settled.
TEST_F(UiTest, FittedBoxesNestedUnderColumnsSettleInOneLayoutCall) {
  for (int depth = 1; depth <= 4; ++depth) {
    SCOPED_TRACE("fitted boxes nested " + std::to_string(depth) + " deep");
    Object* outer = Child("Outer " + std::to_string(depth), {0, 0, 600, 1500});
    Column(outer);
    Object* box = FittedBox(outer, "Box");
    Object* below = outer->CreateChild("Below");
    below->rect().SetSizeDelta({600, 20});
    for (int level = 1; level < depth; ++level) box = FittedBox(box, "Box");
    for (int row = 0; row < 3; ++row) box->CreateChild("Row")->rect().SetSizeDelta({600, 50});

    LayoutAll(world);
    for (Object* level = box; level != outer; level = level->parent())
      EXPECT_FLOAT_EQ(level->rect().rect().height, 150) << level->Path();
    EXPECT_FLOAT_EQ(TopInParent(*below), 150) << "the sibling below the outermost box";
    EXPECT_FLOAT_EQ(TopInParent(*box->child(2)), 100);
    outer->SetActive(false);
  }
}

// Content made after the frame's layout (by a service answering, say) is laid out by the next
// call, and a call with nothing changed leaves every rect where it was.
TEST_F(UiTest, LaterContentIsLaidOutByTheNextCallAndASettledLayoutStaysPut) {
  Object* outer = Child("Outer", {0, 0, 600, 1500});
  Column(outer);
  Object* box = FittedBox(outer, "Box");
  Object* below = outer->CreateChild("Below");
  LayoutAll(world);
  EXPECT_FLOAT_EQ(box->rect().rect().height, 0);

  for (int row = 0; row < 4; ++row) box->CreateChild("Row")->rect().SetSizeDelta({600, 40});
  box->child(1)->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutAll(world);
  EXPECT_FLOAT_EQ(box->rect().rect().height, 120);
  EXPECT_FLOAT_EQ(TopInParent(*below), 120);
  const Rect settled = below->rect().WorldBounds();
  LayoutAll(world);
  EXPECT_EQ(below->rect().WorldBounds(), settled);
  EXPECT_FLOAT_EQ(TopInParent(*box->child(3)), 80);
}

}  // namespace
}  // namespace engine::ui
