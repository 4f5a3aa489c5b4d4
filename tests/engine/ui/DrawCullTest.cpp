/*
 * Checks that drawing skips what an opaque layer over the whole screen hides, and nothing else.
 * Each case builds three layers, Under, Cover and Over, alters the cover or its holder, and
 * compares the reds that reach a recording renderer. Skipping concerns drawing alone: touches and
 * keys must still find the hidden layer, and with culling off all three are drawn. A last test
 * looks at the draw list directly, where culling amounts to the index of the first item shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {
namespace {

using testing::RecordingRenderer;
using testing::UiTest;

// The reds of the three layers: what lies under the cover, the cover, what lies over it.
constexpr float kUnder = 0.1f, kCover = 0.5f, kOver = 0.9f;

// A square picture that is opaque throughout, unless alpha is below 255: then a single pixel of
// the 64 gets that alpha, which is enough to stop the image from counting as opaque.
std::shared_ptr<gfx::Sprite> Picture(std::uint8_t alpha) {
  auto texture = gfx::Texture::CreateFilled(8, 8, {200, 40, 40, 255});
  if (alpha != 255) {
    texture->SetPixel(3, 3, {200, 40, 40, alpha});
    texture->Upload();
  }
  return std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(texture));
}

struct CullCase {
  std::string name;
  Rect rect;  // canvas units from the bottom-left; the screen is 1080 × 1920
  // The change that makes the case. The test passes its holder as canvas, not the root of the
  // scene.
  std::function<void(Object& cover, Image& image, Object& canvas)> shape;
  // Whether Under is expected to be skipped; Cover and Over are drawn in every case.
  bool hidesUnder;
};

// GoogleTest finds this by its name and argument type and shows the case's name in messages
// instead of its raw bytes.
void PrintTo(const CullCase& c, std::ostream* out) { *out << c.name; }

const Rect kWhole{0, 0, 1080, 1920};
const auto kPlain = [](Object&, Image&, Object&) {};

// A cover has to contain the whole screen: {-50, -80, 1200, 2100} reaches to 1150 and 2020 and
// does, while a width of 1079 leaves one column open. A rotated cover is expected not to hide
// anything, even when it is large enough, so the layer below is drawn without need but does not go
// missing.
const std::vector<CullCase> kCases = {
    {"OpaqueFill", kWhole, kPlain, true},
    {"OpaqueFillBeyondTheScreen", {-50, -80, 1200, 2100}, kPlain, true},
    {"OpaquePicture", kWhole, [](Object&, Image& image, Object&) { image.SetSprite(Picture(255)); }, true},
    {"PictureWithOneTranslucentPixel", kWhole, [](Object&, Image& image, Object&) { image.SetSprite(Picture(254)); },
     false},
    {"OpaquePictureKeepingItsAspect", kWhole,
     [](Object&, Image& image, Object&) {
       // The picture is square, so at 1080 units wide it is only 1080 of the 1920 high, and the
       // lower layer shows in the rest.
       image.SetSprite(Picture(255));
       image.SetPreserveAspect(true);
     },
     false},
    {"ColourAlphaBelowOne", kWhole, [](Object&, Image& image, Object&) { image.SetColor({kCover, 0, 0, 0.99f}); },
     false},
    {"TintAlphaBelowOne", kWhole, [](Object&, Image& image, Object&) { image.SetTint({1, 1, 1, 0.5f}); }, false},
    {"GroupAlphaBelowOne", kWhole,
     [](Object& cover, Image&, Object&) { cover.AddComponent<CanvasGroup>()->SetAlpha(0.98f); }, false},
    {"FadedInGroup", kWhole, [](Object& cover, Image&, Object&) { cover.AddComponent<CanvasGroup>()->SetAlpha(1); },
     true},
    {"OnePixelNarrow", {0, 0, 1079, 1920}, kPlain, false},
    {"OnePixelShort", {0, 1, 1080, 1919}, kPlain, false},
    {"RotatedButCoveringTheScreen", {-1500, -1100, 4080, 4120},
     [](Object& cover, Image&, Object&) { cover.rect().SetRotation(10); }, false},
    {"ClippedToHalfTheScreen", kWhole,
     [](Object&, Image&, Object& canvas) {
       // The mask cuts the cover to the holder's 960 of 1920 units in height.
       canvas.rect().SetSizeDelta({1080, 960});
       canvas.AddComponent<RectMask2D>();
     },
     false},
    {"ClippedToTheWholeScreen", kWhole, [](Object&, Image&, Object& canvas) { canvas.AddComponent<RectMask2D>(); },
     true},
};

class DrawCullTest : public UiTest, public ::testing::WithParamInterface<CullCase> {
 protected:
  void TearDown() override {
    // The switch is global and the test leaves it off, so it is turned on again for the tests that
    // follow.
    SetHiddenItemCulling(true);
    KeyNavigation::Reset();
    UiTest::TearDown();
  }
  // Draws one frame and returns the red of each recorded colour in drawing order. The layers
  // differ in red, so the list tells which of them were drawn. It is called twice in a test and
  // relies on the renderer holding only the latest frame's colours.
  std::vector<float> DrawnReds() {
    renderer.BeginFrame(gfx::Color::Black());
    DrawWorld(world, renderer);
    renderer.EndFrame();
    std::vector<float> reds;
    for (const gfx::Color& c : renderer.colors) reds.push_back(c.r);
    return reds;
  }
  RecordingRenderer renderer;
};

// What an opaque full-screen layer hides is not drawn, and only that; it still takes touches and
// keys, and culling off draws it again.
TEST_P(DrawCullTest, DrawsWhatIsUnderTheCoverOnlyWhenItCouldShow) {
  const CullCase& c = GetParam();
  // The order of creation is the drawing order: Under, then the cover in its holder, then Over.
  Object* under = Child("Under", {100, 100, 200, 200});
  under->AddComponent<Image>()->SetColor({kUnder, 0, 0, 1});
  under->AddComponent<KeyScope>();
  // The cover lives in a full-screen holder that a case may shrink or mask.
  Object* holder = Child("Holder", kWhole);
  Object* cover = Child("Cover", c.rect, holder);
  auto* image = cover->AddComponent<Image>();
  image->SetColor({kCover, 0, 0, 1});
  // Otherwise the cover would take the touch at (150, 150) that is meant to reach Under.
  image->SetRaycastTarget(false);
  Child("Over", {500, 500, 50, 50})->AddComponent<Image>()->SetColor({kOver, 0, 0, 1});
  // Runs after the default colour is set, so a case can replace it. The cases that change colour
  // or tint keep the red at kCover, and the expected lists hold for them too.
  c.shape(*cover, *image, *holder);
  Frame();

  const std::vector<float> all = {kUnder, kCover, kOver};
  const std::vector<float> shown = c.hidesUnder ? std::vector<float>{kCover, kOver} : all;
  EXPECT_EQ(DrawnReds(), shown);
  // The point lies inside Under, which spans 100 to 300 both ways, and outside Over, which starts
  // at 500.
  Graphic* hit = EventSystem::Raycast(world, At({150, 150}));
  EXPECT_TRUE(hit && hit->gameObject().name() == "Under") << "touches still reach what is drawn under the cover";
  KeyNavigation::Process(world);
  EXPECT_EQ(KeyScope::TopMost(), under->GetComponent<KeyScope>()) << "the keys still see the hidden screen";

  // The same scene is drawn again without another Frame, so the switch has to take effect at
  // drawing time.
  SetHiddenItemCulling(false);
  EXPECT_EQ(DrawnReds(), all);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Covers, DrawCullTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CullCase>& info) { return info.param.name; });

// Of two covers the later one decides, and the one hidden under it is dropped as well.
TEST_F(UiTest, DrawingStartsAtTheLastOpaqueCover) {
  Child("First", {0, 0, 1080, 1920})->AddComponent<Image>()->SetColor({0.2f, 0, 0, 1});
  Child("Between", {0, 0, 10, 10})->AddComponent<Image>();
  Child("Second", {0, 0, 1080, 1920})->AddComponent<Image>()->SetColor({0.4f, 0, 0, 1});
  Child("Translucent", {0, 0, 1080, 1920})->AddComponent<Image>()->SetColor({0.6f, 0, 0, 0.5f});
  Frame();
  const std::vector<DrawItem>& items = BuildDrawList(world);
  // The list still holds all four items; culling removes none of them and only moves the point
  // where drawing starts.
  ASSERT_EQ(items.size(), 4u);
  // Index 2 is Second. Translucent comes later and fills the screen too, but its alpha of 0.5 lets
  // Second show through, so it cannot be the start.
  EXPECT_EQ(FirstShownItem(items, Screen::Viewport()), 2u);
}

}  // namespace
}  // namespace engine::ui
