/*
 * Instantiates objects from JSON templates and checks that named fields reach the UI components.
 * RegisterUiComponents comes first in both tests, so that the type names in the JSON can be found.
 * Values are then read back through the components' getters, and one world step shows a button's
 * colour acting on another object's image.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::UiTest;

TEST_F(UiTest, TemplatesSetUiFieldsByName) {
  RegisterUiComponents();
  auto sprite = std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(gfx::Texture::CreateFilled(4, 4, {1, 2, 3, 255})));
  // Only "ui/frame" gives a sprite. The test keeps its own pointer to it, so the image can be
  // compared with that very object.
  SetSpriteResolver([sprite](const std::string& path) { return path == "ui/frame" ? sprite : nullptr; });
  // Colours appear in three spellings here: an object with r, g, b and a, an array, and a hex
  // string.
  const Json entry = Json::parse(R"({
    "name": "Panel",
    "components": [
      {"type": "GridLayoutGroup", "cellSize": [90, 130], "constraint": "FixedRowCount", "constraintCount": 2,
       "startCorner": "UpperRight", "childAlignment": "MiddleCenter", "padding": {"left": 4}}
    ],
    "children": [
      {"name": "Back", "components": [
        {"type": "Image", "sprite": "ui/frame", "imageType": "Sliced", "color": {"r": 1, "g": 0.5, "b": 0, "a": 0.25}}]},
      {"name": "Label", "components": [
        {"type": "Text", "text": "Ёлка", "fontSize": 30, "alignment": "LowerRight", "color": [0, 1, 0, 1]}]},
      {"name": "Go", "components": [
        {"type": "Image"},
        {"type": "Button", "interactable": false, "targetGraphic": "Back",
         "colors": {"disabledColor": "#80808080"}}]}
    ]
  })");
  Object* panel = Templates::InstantiateJson(entry, canvasObject, "test");
  ASSERT_NE(panel, nullptr);
  auto* grid = panel->GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize(), (Vec2{90, 130}));
  EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::UpperRight);
  EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(grid->padding().left, 4);

  auto* back = panel->Find("Back")->GetComponent<Image>();
  EXPECT_EQ(back->sprite(), sprite);
  EXPECT_EQ(back->spriteName(), "ui/frame");
  EXPECT_EQ(back->type(), Image::Type::Sliced);
  EXPECT_EQ(back->color(), (gfx::Color{1, 0.5f, 0, 0.25f}));

  auto* label = panel->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "Ёлка");
  EXPECT_EQ(label->alignment(), TextAnchor::LowerRight);
  EXPECT_EQ(label->color(), (gfx::Color{0, 1, 0, 1}));

  auto* go = panel->Find("Go")->GetComponent<Button>();
  EXPECT_FALSE(go->interactable());
  // "Back" names a sibling object, and the reference resolves to the Image on it, not to the Image
  // on "Go" itself.
  EXPECT_EQ(go->targetGraphic(), back);
  // The disabled button tints its target during the step. Alpha 80 in hex is 128 of 255, and it
  // lands in tint(), apart from the image's own colour with alpha 0.25.
  world.Step();
  EXPECT_NEAR(back->tint().a, 128.0f / 255, 1e-4f);
  // The resolver is shared by the whole program, so it is taken out before the next test.
  SetSpriteResolver(nullptr);
}

TEST_F(UiTest, UnknownEnumNamesWarn) {
  RegisterUiComponents();
  const Json entry = Json::parse(R"({"name": "Grid", "components": [{"type": "GridLayoutGroup", "constraint": "Sideways"}]})");
  Object* grid = Templates::InstantiateJson(entry, canvasObject, "test");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetComponent<GridLayoutGroup>()->constraint(), GridLayoutGroup::Constraint::Flexible);
  // An unknown name leaves the constraint at Flexible and gives one warning that quotes the bad
  // value. ASSERT stops here on any other count, before warnings[0] is read.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Sideways"), std::string::npos);
  // The warning was expected; left in the list, it would fail the test in TearDown.
  warnings.clear();
}

}  // namespace
}  // namespace engine::ui
