#include "engine/ui/CaptionGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Assets.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// A column of equal buttons, each with a best-fit caption "Text" of up to 40 units, in a group.
class CaptionGroupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SetDefaultFont(testing::kFontPath);
    column = Child("Column", {0, 0, 400, 400});
    group = column->AddComponent<CaptionGroup>();
  }
  void TearDown() override {
    SetDefaultFont("");
    UiTest::TearDown();
  }

  Text* AddButton(const std::string& caption) {
    Object* button = Child("Button", {0, static_cast<float>(labels.size()) * 60, 300, 50}, column);
    auto* label = Child("Text", {0, 0, 300, 50}, button)->AddComponent<Text>();
    label->SetText(caption);
    label->SetWrap(false);
    label->SetBestFit(true);
    label->SetBestFitSizes(10, 40);
    labels.push_back(label);
    return label;
  }

  // Lays out and draws one frame; the point size each caption was drawn at, from its texture's height.
  std::vector<int> DrawnHeights() {
    Frame();
    LayoutAll(world);
    gfx::NullRenderer renderer(1080, 1920);
    renderer.BeginFrame(gfx::Color::Black());
    DrawWorld(world, renderer);
    std::vector<int> heights;
    for (Text* label : labels) {
      heights.push_back(label->texture() && label->gameObject().activeInHierarchy() ? label->texture()->Height() : 0);
    }
    return heights;
  }

  // What `caption` would choose on its own in the same box.
  static int AloneSize(Text& label) { return label.FittedSize(40); }

  Object* column = nullptr;
  CaptionGroup* group = nullptr;
  std::vector<Text*> labels;
};

TEST_F(CaptionGroupTest, SiblingsShareTheLargestSizeThatFitsThemAll) {
  AddButton("Show a letter");
  Text* longest = AddButton("Einen Buchstaben zeigen");
  AddButton("Solve");
  const std::vector<int> heights = DrawnHeights();
  EXPECT_EQ(heights[0], heights[1]);
  EXPECT_EQ(heights[1], heights[2]);
  EXPECT_EQ(group->SharedSize(0), AloneSize(*longest));
  EXPECT_LT(group->SharedSize(0), 40);
  for (Text* label : labels) EXPECT_LE(label->texture()->Width(), 300) << label->text();
}

TEST_F(CaptionGroupTest, FollowsCaptionsThatChangeOrHide) {
  AddButton("Show a letter");
  Text* changing = AddButton("Einen Buchstaben zeigen");
  Text* hidden = AddButton("Überflüssige Buchstaben entfernen");
  DrawnHeights();
  const int withLongest = group->SharedSize(0);
  EXPECT_EQ(withLongest, AloneSize(*hidden));

  // A hidden sibling no longer holds the others down.
  hidden->gameObject().parent()->SetActive(false);
  DrawnHeights();
  EXPECT_EQ(group->SharedSize(0), AloneSize(*changing));
  EXPECT_GT(group->SharedSize(0), withLongest);

  // A caption that gets shorter (another language) lets the group grow back to its own largest size.
  changing->SetText("Letter");
  const std::vector<int> heights = DrawnHeights();
  EXPECT_EQ(group->SharedSize(0), 40);
  EXPECT_EQ(heights[0], heights[1]);
}

TEST_F(CaptionGroupTest, EachCaptionPathIsAGroupOfItsOwn) {
  group->SetCaptions({"Text", "Text/Note"});
  Text* wide = AddButton("A caption wide enough to shrink");
  Text* note = Child("Note", {0, 0, 300, 50}, &wide->gameObject())->AddComponent<Text>();
  note->SetText("x");
  note->SetBestFit(true);
  note->SetBestFitSizes(10, 40);
  AddButton("Go");
  DrawnHeights();
  EXPECT_LT(group->SharedSize(0), 40);
  EXPECT_EQ(group->SharedSize(1), 40);
}

}  // namespace
}  // namespace engine::ui
