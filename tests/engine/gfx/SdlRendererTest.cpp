#include "engine/gfx/SdlRenderer.h"

#include "GfxTestSupport.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/ScreenCapture.h"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Screen pixel (x, y) with y counted from the top, as on screen.
Color32 ScreenPixel(const Texture& frame, int x, int y) { return frame.GetPixel(x, frame.Height() - 1 - y); }

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::Headless(64, 48);
    ASSERT_TRUE(renderer);
  }
  testing::LogCapture log;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, SolidQuadLandsOnItsPixels) {
  EXPECT_EQ(renderer->OutputWidth(), 64);
  EXPECT_EQ(renderer->OutputHeight(), 48);
  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(nullptr, {}, Renderer::Corners({10, 5, 20, 8}), Color(1, 0, 0));
  const auto frame = renderer->ReadPixels();
  renderer->EndFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->Width(), 64);
  EXPECT_EQ(ScreenPixel(*frame, 10, 5), kRed);
  EXPECT_EQ(ScreenPixel(*frame, 29, 12), kRed);
  EXPECT_EQ(ScreenPixel(*frame, 9, 5), kBlack);
  EXPECT_EQ(ScreenPixel(*frame, 30, 12), kBlack);
  EXPECT_EQ(ScreenPixel(*frame, 10, 13), kBlack);
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(SdlRendererTest, TextureIsDrawnUprightAndTinted) {
  // Bottom half green, top half blue, in texture space.
  auto texture = Texture::CreateFilled(4, 4, {0, 0, 255, 255});
  texture->SetPixels(0, 0, 4, 2, std::vector<Color32>(8, Color32{0, 255, 0, 255}));
  texture->Upload();

  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(texture.get(), {0, 0, 4, 4}, Renderer::Corners({0, 0, 16, 16}), Color::White());
  renderer->DrawQuad(texture.get(), {0, 0, 4, 2}, Renderer::Corners({32, 0, 16, 16}), Color(1, 1, 1, 0.5f));
  const auto frame = renderer->ReadPixels();
  renderer->EndFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(ScreenPixel(*frame, 8, 1), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(*frame, 8, 14), (Color32{0, 255, 0, 255}));
  // Only the green half, at half strength over black.
  EXPECT_NEAR(ScreenPixel(*frame, 40, 2).g, 128, 2);
  EXPECT_EQ(ScreenPixel(*frame, 40, 2).b, 0);
}

TEST_F(SdlRendererTest, RotatedQuadAndClipping) {
  renderer->BeginFrame(Color::Black());
  // A diamond around (32, 24): its centre is covered, the bounding box corners are not.
  renderer->DrawQuad(nullptr, {}, {Vec2{32, 40}, Vec2{48, 24}, Vec2{32, 8}, Vec2{16, 24}}, Color(1, 0, 0));
  renderer->PushClip({0, 0, 8, 48});
  renderer->DrawQuad(nullptr, {}, Renderer::Corners({0, 0, 64, 48}), Color(0, 0, 1));
  renderer->PopClip();
  const auto frame = renderer->ReadPixels();
  renderer->EndFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(ScreenPixel(*frame, 32, 24), kRed);
  EXPECT_EQ(ScreenPixel(*frame, 18, 10), kBlack);
  EXPECT_EQ(ScreenPixel(*frame, 4, 30), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(*frame, 9, 30), kBlack);
}

TEST_F(SdlRendererTest, ReuploadsChangedTexturesAndReleasesDeadOnes) {
  auto texture = Texture::CreateFilled(2, 2, {0, 255, 0, 255});
  const Quad quad = Renderer::Corners({0, 0, 8, 8});
  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(texture.get(), {0, 0, 2, 2}, quad, Color::White());
  renderer->EndFrame();

  texture->Fill(kRed);
  texture->Upload();
  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(texture.get(), {0, 0, 2, 2}, quad, Color::White());
  const auto frame = renderer->ReadPixels();
  renderer->EndFrame();
  EXPECT_EQ(ScreenPixel(*frame, 4, 4), kRed);
  EXPECT_EQ(renderer->Stats().texturesCreated, 1u);
  EXPECT_EQ(renderer->Stats().textureUploads, 2u);

  texture->Resize(3, 3);  // a new size needs a new GPU texture
  texture->Upload();
  renderer->DrawQuad(texture.get(), {0, 0, 3, 3}, quad, Color::White());
  EXPECT_EQ(renderer->Stats().texturesCreated, 2u);
  EXPECT_EQ(renderer->Stats().LiveTextures(), 1u);
  texture.reset();
  EXPECT_EQ(renderer->Stats().LiveTextures(), 0u);
}

TEST_F(SdlRendererTest, TextureMayOutliveTheRenderer) {
  auto texture = Texture::CreateFilled(2, 2, kRed);
  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(texture.get(), {0, 0, 2, 2}, Renderer::Corners({0, 0, 8, 8}), Color::White());
  renderer->EndFrame();
  renderer.reset();
  texture.reset();  // must not touch the freed SDL texture
}

TEST_F(SdlRendererTest, ScreenCaptureWritesTheFrameAsPng) {
  testing::TempFolder folder;
  renderer->BeginFrame(Color(0, 0, 1));
  renderer->DrawQuad(nullptr, {}, Renderer::Corners({0, 0, 10, 10}), Color(1, 0, 0));
  const auto file = folder.Path() / "shot.png";
  ASSERT_TRUE(CaptureScreen(*renderer, file));
  renderer->EndFrame();

  const auto shot = image::DecodeFile(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Width(), 64);
  EXPECT_EQ(ScreenPixel(*shot, 2, 2), kRed);
  EXPECT_EQ(ScreenPixel(*shot, 40, 40), (Color32{0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, ScaledHardEdgeFadesInItsOwnColour) {
  // Opaque white on the left half, transparent black on the right: stretched with linear filtering
  // over white, the edge must not darken.
  auto texture = Texture::Create(4, 4);
  texture->SetPixels(0, 0, 2, 4, std::vector<Color32>(8, Color32{255, 255, 255, 255}));
  texture->Upload();
  renderer->BeginFrame(Color::White());
  renderer->DrawQuad(texture.get(), {0, 0, 4, 4}, Renderer::Corners({0, 0, 40, 40}), Color::White());
  const auto frame = renderer->ReadPixels();
  renderer->EndFrame();
  ASSERT_TRUE(frame);
  for (int x = 0; x < 40; ++x) EXPECT_GE(ScreenPixel(*frame, x, 20).r, 250) << "column " << x;
  EXPECT_EQ(texture->GetPixel(3, 0), (Color32{0, 0, 0, 0}));
}

}  // namespace
}  // namespace engine::gfx
