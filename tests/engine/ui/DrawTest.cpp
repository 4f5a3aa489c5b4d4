/*
 * Checks what DrawWorld hands to a renderer: the order of elements, their final colours,
 * rasterised text and the texture work per frame. The tests build a small tree through the
 * fixture, begin a frame, draw the world and then inspect the result. RecordingRenderer keeps a
 * list of colours, which shows order and blending, while NullRenderer supplies counters for draw
 * calls and textures. The text tests read the texture held by the Text itself, so they set a
 * default font first and draw before looking.
 */
#include "engine/ui/DrawWorld.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using testing::RecordingRenderer;
using testing::UiTest;

// The red value doubles as an identity tag: tests give images different reds and recognise them in
// the recorded list.
Image* Colored(Object* object, float red) {
  auto* image = object->AddComponent<Image>();
  image->SetColor({red, 0, 0, 1});
  return image;
}

// Keeps the recorded order, so comparing with a literal list checks both which elements were drawn
// and in what sequence.
std::vector<float> Reds(const RecordingRenderer& renderer) {
  std::vector<float> reds;
  for (const gfx::Color& c : renderer.colors) reds.push_back(c.r);
  return reds;
}

TEST_F(UiTest, DrawsInTreeOrderThenBySortOrderOverride) {
  RecordingRenderer renderer;
  Object* back = Child("Back", {0, 0, 500, 500});
  Colored(back, 0.1f);
  Object* popup = Child("Popup", {0, 0, 500, 500});
  Colored(popup, 0.2f);
  Colored(Child("PopupChild", {0, 0, 100, 100}, popup), 0.3f);
  Colored(Child("Front", {0, 0, 500, 500}), 0.4f);

  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  EXPECT_EQ(Reds(renderer), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

  // The override moves the popup together with its child: 0.2 and 0.3 go behind 0.4 in the list
  // and keep their own order. The comparison expects four entries, not eight, so the recording has
  // to start afresh with the new frame.
  popup->AddComponent<SortOrderOverride>()->SetSortingOrder(5);
  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  EXPECT_EQ(Reds(renderer), (std::vector<float>{0.1f, 0.4f, 0.2f, 0.3f}));

  // Touches follow the same order: the lifted popup is above "Front".
  Graphic* hit = EventSystem::Raycast(world, At({50, 50}));
  // Stops the test here on a miss, because the next line dereferences the hit.
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject().name(), "PopupChild");
}

TEST_F(UiTest, GroupOpacityOutlinesTintsAndMasksShapeWhatIsDrawn) {
  RecordingRenderer renderer;
  Object* panel = Child("Panel", {0, 0, 500, 500});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Object* label = Child("Label", {0, 0, 100, 100}, panel);
  Image* image = Colored(label, 1);
  auto* outline = label->AddComponent<Outline>();
  outline->SetEffectColor({0, 0, 1, 0.8f});
  Object* masked = Child("Masked", {600, 600, 100, 100});
  masked->AddComponent<RectMask2D>();
  Colored(Child("Outside", {200, 0, 50, 50}, masked), 0.7f);

  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  ASSERT_EQ(renderer.colors.size(), 5u);  // four outline copies, the image; the masked-out child is culled
  // The group's opacity multiplies the outline's own alpha: 0.8 * 0.5 = 0.4. The copies come
  // before the image, so the graphic covers its outline.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(renderer.colors[i], (gfx::Color{0, 0, 1, 0.4f}));
  EXPECT_EQ(renderer.colors[4], (gfx::Color{1, 0, 0, 0.5f}));

  image->SetTint({0.5f, 0.5f, 0.5f, 1});
  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  // The tint multiplies the image colour per channel: red 1 * 0.5 = 0.5. Alpha is 1 * 1 from
  // colour and tint, then 0.5 from the group. The image is still at index 4, after the four
  // outline copies.
  EXPECT_EQ(renderer.colors[4], (gfx::Color{0.5f, 0, 0, 0.5f}));
}

TEST_F(UiTest, CyrillicTextRendersVisibleGlyphs) {
  SetDefaultFont(testing::kFontPath);
  auto* text = Child("Label", {0, 0, 600, 100})->AddComponent<Text>();
  text->SetText("Привет, ёж!");
  text->SetFontSize(40);
  text->SetAlignment(TextAnchor::MiddleCenter);
  gfx::NullRenderer renderer(1080, 1920);
  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  ASSERT_NE(text->texture(), nullptr);
  int covered = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are more than half opaque. An
  // empty or nearly transparent texture would fail the check below.
  for (const gfx::Color32& pixel : text->texture()->RawPixels()) covered += pixel.a > 128;
  EXPECT_GT(covered, 200);
  EXPECT_GT(text->PreferredSize().x, 100);
  // The string goes out as one textured quad's worth of work, not one draw call per glyph.
  EXPECT_EQ(renderer.Stats().drawCalls, 1u);
  SetDefaultFont("");
}

TEST_F(UiTest, BestFitShrinksTextIntoItsBox) {
  SetDefaultFont(testing::kFontPath);
  auto* text = Child("Label", {0, 0, 200, 40})->AddComponent<Text>();
  text->SetText("Ein ziemlich langes Wort");
  // Without wrapping the text cannot escape into a second line, so a smaller font size is the way
  // to fit the width.
  text->SetWrap(false);
  text->SetBestFit(true);
  text->SetBestFitSizes(8, 60);
  gfx::NullRenderer renderer(1080, 1920);
  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  ASSERT_NE(text->texture(), nullptr);
  // The limits are the label's own box, 200 by 40. The texture is measured because it shows the
  // size really rasterised.
  EXPECT_LE(text->texture()->Width(), 200);
  EXPECT_LE(text->texture()->Height(), 40);
  SetDefaultFont("");
}

TEST_F(UiTest, FramesOfManyElementsCreateNoTextures) {
  SetDefaultFont(testing::kFontPath);
  // One sprite is shared by the 280 cells, so the images need no texture of their own.
  auto sprite = std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(gfx::Texture::CreateFilled(8, 8, {255, 255, 255, 255})));
  for (int i = 0; i < 280; ++i) {
    // Fills 20 columns and 14 rows at a pitch of 50: i = 279 lands at column 19, row 13, which is
    // (950, 650). The labels at height 1000 stay clear of the grid.
    Object* cell = Child("Cell", {static_cast<float>(i % 20) * 50, static_cast<float>(i / 20) * 50, 48, 48});
    cell->AddComponent<Image>()->SetSprite(sprite);
    cell->AddComponent<Button>();
  }
  for (int i = 0; i < 20; ++i) {
    Child("Label", {static_cast<float>(i) * 50, 1000, 48, 48})->AddComponent<Text>()->SetText(std::to_string(i));
  }
  gfx::NullRenderer renderer(1080, 1920);
  renderer.BeginFrame(gfx::Color::Black());
  DrawWorld(world, renderer);
  renderer.EndFrame();
  // The first frame may build the label textures, so the baseline is taken after it. These two
  // counters run on across frames; a rise later means that an unchanged element was rebuilt.
  const auto created = renderer.Stats().texturesCreated;
  const auto uploads = renderer.Stats().textureUploads;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step();
    renderer.BeginFrame(gfx::Color::Black());
    DrawWorld(world, renderer);
    // 280 images plus 20 labels. The same number is expected in five successive frames, so this
    // counter covers a single frame.
    EXPECT_EQ(renderer.Stats().drawCalls, 300u);
    renderer.EndFrame();
  }
  EXPECT_EQ(renderer.Stats().texturesCreated, created);
  EXPECT_EQ(renderer.Stats().textureUploads, uploads);
  SetDefaultFont("");
}

}  // namespace
}  // namespace engine::ui
