/*
 * Draws a small scene twice into a hidden window and reads the renderer's counters to see whether
 * the second frame was presented or skipped as unchanged. Each case changes one thing between the
 * two frames, in the scene or in the renderer itself, and says whether that must lead to a new
 * present. A last test reads pixels back from a frame that equals the one before it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <ostream>

#include "engine/gfx/SdlRenderer.h"

// A window's renderer draws and presents a frame only when it differs from the one on screen.
namespace {

using namespace engine;
using namespace engine::gfx;

// Everything a case may alter between two frames. The defaults give the first frame, so a case
// that touches nothing must produce an identical second one.
struct Scene {
  std::shared_ptr<Texture> picture = Texture::CreateFilled(4, 4, {200, 40, 40, 255}, "picture");
  Rect pictureAt{10, 10, 20, 20};
  Color tint = Color::White();
  bool clipped = false;
};

void Draw(SdlRenderer& renderer, const Scene& scene) {
  renderer.BeginFrame(Color::Black());
  renderer.DrawQuad(nullptr, {}, Renderer::Corners({0, 0, 8, 8}), Color{0, 0.5f, 1, 1});
  // The clip cuts the picture, which spans 10 to 30, off at 15. The quads themselves stay the
  // same, so a comparison that looked at quads alone would miss the change.
  if (scene.clipped) renderer.PushClip({0, 0, 15, 15});
  renderer.DrawQuad(scene.picture.get(), {0, 0, 4, 4}, Renderer::Corners(scene.pictureAt), scene.tint);
  if (scene.clipped) renderer.PopClip();
}

struct FrameCase {
  const char* name;
  std::function<void(Scene&, SdlRenderer&)> change;
  bool presented;
};

// GoogleTest finds this overload by argument type and prints the name in place of the struct's raw
// bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class WindowFrameTest : public ::testing::TestWithParam<FrameCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("frames", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SdlRenderer::ForWindow(window_);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    // The order matters: the texture goes before the renderer, the renderer before its window, and
    // SDL itself last.
    scene_.picture.reset();
    renderer_.reset();
    // TearDown also runs after a failed assertion in SetUp, when there may be no window.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  Scene scene_;
};

TEST_P(WindowFrameTest, RedrawsOnlyAChangedFrame) {
  const FrameCase& c = GetParam();
  Draw(*renderer_, scene_);
  renderer_->EndFrame();
  // The first frame has nothing on screen to equal, so it must be presented. That makes 1 the base
  // for the counts below.
  ASSERT_EQ(renderer_->Stats().framesPresented, 1u);

  c.change(scene_, *renderer_);
  Draw(*renderer_, scene_);
  renderer_->EndFrame();
  // Each second frame lands in exactly one counter: presented goes from 1 to 2, or unchanged goes
  // from 0 to 1.
  EXPECT_EQ(renderer_->Stats().framesPresented, c.presented ? 2u : 1u);
  EXPECT_EQ(renderer_->Stats().framesUnchanged, c.presented ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFrameTest,
    ::testing::Values(
        FrameCase{"TheSameFrame", [](Scene&, SdlRenderer&) {}, false},
        FrameCase{"ATintChanged", [](Scene& s, SdlRenderer&) { s.tint = Color{1, 1, 1, 0.5f}; }, true},
        FrameCase{"AQuadMoved", [](Scene& s, SdlRenderer&) { s.pictureAt.x += 1; }, true},
        FrameCase{"AClipCameIn", [](Scene& s, SdlRenderer&) { s.clipped = true; }, true},
        FrameCase{"PixelsUploadedAgain",
                  [](Scene& s, SdlRenderer&) {
                    s.picture->SetPixel(1, 1, {0, 255, 0, 255});
                    s.picture->Upload();
                  },
                  true},
        FrameCase{"ABlockUploaded",
                  [](Scene& s, SdlRenderer&) {
                    s.picture->SetPixel(0, 0, {0, 255, 0, 255});
                    s.picture->Upload({0, 0, 1, 1});
                  },
                  true},
        // Same size, same pixels, maybe even the same address: still another picture.
        FrameCase{"AnotherTextureAlike",
                  [](Scene& s, SdlRenderer&) {
                    // Letting go of the old texture before creating the new one is what makes a
                    // reused address possible. Comparing pointers alone could then take the two
                    // for the same picture.
                    s.picture.reset();
                    s.picture = Texture::CreateFilled(4, 4, {200, 40, 40, 255}, "picture");
                  },
                  true},
        FrameCase{"TheWindowWasExposed", [](Scene&, SdlRenderer& r) { r.InvalidateFrame(); }, true}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(WindowFrameTest, ACaptureOfAnUnchangedFrameHoldsItsPicture) {
  Draw(*renderer_, scene_);
  renderer_->EndFrame();
  Draw(*renderer_, scene_);
  // Read between drawing and EndFrame, so the pixels must be those of the second frame although it
  // matches the first.
  const std::shared_ptr<Texture> frame = renderer_->ReadPixels();
  renderer_->EndFrame();
  ASSERT_TRUE(frame);
  const int height = frame->Height();
  // Rows of the capture count from the bottom, hence height - 1 - y. In a capture 64 rows high, y
  // = 4 is row 59. The green of 0.5 comes back as 128.
  EXPECT_EQ(frame->GetPixel(4, height - 1 - 4), (Color32{0, 128, 255, 255}));   // the solid quad
  EXPECT_EQ(frame->GetPixel(20, height - 1 - 20), (Color32{200, 40, 40, 255}));  // the picture
  EXPECT_EQ(frame->GetPixel(50, height - 1 - 50), (Color32{0, 0, 0, 255}));      // cleared
  // Reading the pixels needs the frame to be really drawn, so it counts as presented even though
  // nothing changed.
  EXPECT_EQ(renderer_->Stats().framesPresented, 2u);
}

}  // namespace
