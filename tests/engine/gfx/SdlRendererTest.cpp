#include "engine/gfx/SdlRenderer.h"

#include "GfxTestSupport.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <vector>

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
  // A picture of random colours and alphas.
  static std::shared_ptr<Texture> Noise(std::mt19937& random, int width, int height) {
    auto noise = Texture::Create(width, height);
    for (Color32& pixel : noise->Pixels()) {
      pixel = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
               static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
    }
    noise->Upload();
    return noise;
  }
  // The renderer's shortcuts must leave the pixels of the plain drawing: `draw` fills a frame once
  // the plain way, then `fastFrames` times the fast way (kept copies need a second frame).
  void ExpectSameBothWays(const std::function<void()>& draw, int fastFrames = 1) {
    auto frame = [&](bool fastPaths) {
      renderer->SetFastPaths(fastPaths);
      renderer->BeginFrame(Color::Black());
      draw();
      auto pixels = renderer->ReadPixels();
      renderer->EndFrame();
      return pixels;
    };
    const auto plain = frame(false);
    for (int i = 0; i < fastFrames; ++i) {
      const auto fast = frame(true);
      ASSERT_TRUE(plain && fast);
      EXPECT_TRUE(std::equal(plain->RawPixels().begin(), plain->RawPixels().end(), fast->RawPixels().begin()))
          << "fast frame " << i;
    }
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

// Neighbours whose shared edges fall between pixels, as a grid of cells a fraction of a pixel
// wide lays them: pictures and fills alike cover the row with no pixel left between them.
TEST_F(SdlRendererTest, NeighboursMeetOnOnePixelAtAFractionalEdge) {
  auto texture = Texture::CreateFilled(4, 4, kRed);
  for (const bool textured : {false, true}) {
    SCOPED_TRACE(textured ? "pictures" : "fills");
    renderer->BeginFrame(Color::Black());
    const float cell = 7.3f;
    for (int i = 0; i < 7; ++i) {
      const Rect target{2.9f + cell * static_cast<float>(i), 3.4f, cell, 9.8f};
      renderer->DrawQuad(textured ? texture.get() : nullptr, {0, 0, 4, 4}, Renderer::Corners(target), Color(1, 0, 0));
    }
    const auto frame = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_TRUE(frame);
    for (int x = 3; x < 54; ++x) EXPECT_EQ(ScreenPixel(*frame, x, 8), kRed) << "column " << x;
  }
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

// Half the pixels fully transparent, so the edge bleed has work to do around every block.
void Scatter(Texture& texture, const PixelBlock& block, std::mt19937& random) {
  for (int y = block.y; y < block.y + block.height; ++y) {
    for (int x = block.x; x < block.x + block.width; ++x) {
      const auto value = random();
      const auto alpha = static_cast<std::uint8_t>(value % 2 == 0 ? 0 : value >> 24);
      texture.SetPixel(x, y, {static_cast<std::uint8_t>(value >> 1), static_cast<std::uint8_t>(value >> 9),
                              static_cast<std::uint8_t>(value >> 17), alpha});
    }
  }
}

std::shared_ptr<Texture> DrawStretched(SdlRenderer& renderer, const Texture& texture) {
  renderer.BeginFrame(Color(0.2f, 0.4f, 0.6f));
  renderer.DrawQuad(&texture, {0, 0, 20, 16}, Renderer::Corners({2, 0, 60, 48}), Color::White());
  auto frame = renderer.ReadPixels();
  renderer.EndFrame();
  return frame;
}

TEST_F(SdlRendererTest, ChangedBlockUploadsAloneAndDrawsLikeAWholeUpload) {
  std::mt19937 random(11);
  auto texture = Texture::Create(20, 16);
  Scatter(*texture, {0, 0, 20, 16}, random);
  texture->Upload();
  DrawStretched(*renderer, *texture);
  ASSERT_EQ(renderer->Stats().uploadedPixels, 320u);

  struct Change {
    std::vector<PixelBlock> blocks;
    std::uint64_t sentPixels;  // the blocks' union grown by the one-pixel bleed border, clipped
  };
  const Change changes[] = {
      {{{6, 5, 4, 3}}, 6 * 5},
      {{{0, 0, 2, 2}}, 3 * 3},
      {{{17, 13, 3, 3}}, 4 * 4},
      {{{2, 2, 1, 1}, {10, 9, 2, 2}}, 12 * 11},
      {{{-5, 3, 6, 20}}, 2 * 14},
  };
  for (const Change& change : changes) {
    const RenderStats before = renderer->Stats();
    for (const PixelBlock& block : change.blocks) {
      Scatter(*texture, block, random);
      texture->Upload(block);
    }
    const auto frame = DrawStretched(*renderer, *texture);
    const auto whole = SdlRenderer::Headless(64, 48);
    const auto expected = DrawStretched(*whole, *texture->Clone());
    ASSERT_TRUE(frame && expected);
    EXPECT_TRUE(std::equal(frame->RawPixels().begin(), frame->RawPixels().end(), expected->RawPixels().begin()))
        << "after changing " << change.blocks.size() << " block(s) at " << change.blocks[0].x << ", "
        << change.blocks[0].y;
    EXPECT_EQ(renderer->Stats().textureUploads, before.textureUploads + 1);
    EXPECT_EQ(renderer->Stats().partialUploads, before.partialUploads + 1);
    EXPECT_EQ(renderer->Stats().uploadedPixels, before.uploadedPixels + change.sentPixels);
  }

  // A block wholly outside changes nothing: no upload, but the version counts as seen, so the next
  // block is partial again.
  const RenderStats before = renderer->Stats();
  texture->Upload({30, 30, 4, 4});
  DrawStretched(*renderer, *texture);
  EXPECT_EQ(renderer->Stats().textureUploads, before.textureUploads);
  texture->Upload({1, 1, 1, 1});
  DrawStretched(*renderer, *texture);
  EXPECT_EQ(renderer->Stats().partialUploads, before.partialUploads + 1);
  EXPECT_EQ(renderer->Stats().texturesCreated, 1u);
  EXPECT_TRUE(log.messages.empty());
}

// Opaque items drawn without blending must leave the very pixels blending leaves, and translucent
// ones must still blend: each item goes, scaled, over a translucent noisy background both ways.
TEST_F(SdlRendererTest, ShortcutsLeaveEveryPixelAsBlendingDoes) {
  std::mt19937 random(7);
  const auto noise = Noise(random, 64, 48);
  auto opaque = Texture::Create(5, 3);
  for (Color32& pixel : opaque->Pixels()) pixel = {static_cast<std::uint8_t>(random()), 90, 200, 255};
  opaque->Upload();
  auto holed = opaque->Clone();
  holed->SetPixel(2, 1, {0, 0, 0, 0});
  holed->Upload();
  struct Item {
    const char* name;
    const Texture* texture;
    Color color;
  };
  const Item items[] = {
      {"opaque fill", nullptr, Color(0.3f, 0.6f, 0.9f, 1)},
      {"translucent fill", nullptr, Color(0.3f, 0.6f, 0.9f, 0.5f)},
      {"opaque texture tinted", opaque.get(), Color(1, 0.5f, 0.25f, 1)},
      {"opaque texture faded", opaque.get(), Color(1, 1, 1, 0.6f)},
      {"texture with a hole", holed.get(), Color::White()},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    ExpectSameBothWays([&] {
      renderer->DrawQuad(noise.get(), {0, 0, 64, 48}, Renderer::Corners({0, 0, 64, 48}), Color::White());
      const Rect source = item.texture ? Rect{0, 0, 5, 3} : Rect{};
      renderer->DrawQuad(item.texture, source, Renderer::Corners({3.5f, 2.25f, 41, 37}), item.color);
    });
  }
  EXPECT_TRUE(log.messages.empty());
}

// A tint over an opaque background folds into one fill, and a solid 9-slice middle becomes a fill:
// both must leave the pixels the two blended draws leave, over many colours (rounding shows there).
TEST_F(SdlRendererTest, FoldedFillsAndSolidSliceMiddlesMatchThePlainDrawing) {
  std::mt19937 random(11);
  const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
  const auto anyColor = [&](float alpha) { return Color(byte() / 255.0f, byte() / 255.0f, byte() / 255.0f, alpha); };
  auto button = Texture::Create(12, 12);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const Color32 middle{byte(), byte(), byte(), 255};
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool inMiddle = x >= 4 && x < 8 && y >= 4 && y < 8;
        button->SetPixel(x, y, inMiddle ? middle : Color32{byte(), byte(), byte(), byte()});
      }
    }
    button->Upload();
    Sprite sprite = Sprite::FromTexture(button);
    sprite.border = {4, 4, 4, 4};
    ASSERT_EQ(sprite.SliceSolidColor(1, 1), std::optional(middle));
    EXPECT_FALSE(sprite.SliceSolidColor(0, 1));
    const Color below = anyColor(1);
    const Color tint = anyColor(static_cast<float>(random() % 255) / 255.0f);
    const Color buttonTint = anyColor(1);
    ExpectSameBothWays([&] {
      renderer->DrawQuad(nullptr, {}, Renderer::Corners({0, 0, 64, 48}), below);
      renderer->DrawQuad(nullptr, {}, Renderer::Corners({0, 0, 64, 48}), tint);
      renderer->Draw9Slice(sprite, Renderer::Corners({5.5f, 3, 50, 40}), buttonTint);
    });
  }
  EXPECT_TRUE(log.messages.empty());
}

// A piece drawn scaled in frame after frame is drawn from a kept stretched copy: frames drawn that
// way must match the plain stretch, tinted, faded, inside a clip and cut by one.
TEST_F(SdlRendererTest, KeptStretchedCopiesMatchThePlainStretch) {
  std::mt19937 random(5);
  const auto picture = Noise(random, 9, 7);
  struct Item {
    const char* name;
    Rect source;
    Rect target;
    Color color;
    std::optional<Rect> clip;
  };
  const Item items[] = {
      {"whole, grown", {0, 0, 9, 7}, {2, 3, 40, 31}, Color::White(), std::nullopt},
      {"piece, tinted and faded", {2, 1, 4, 5}, {10.5f, 4.25f, 23, 37}, Color(0.9f, 0.4f, 0.7f, 0.6f), std::nullopt},
      {"shrunk", {0, 0, 9, 7}, {1, 1, 5, 4}, Color::White(), std::nullopt},
      {"inside a clip", {0, 0, 9, 7}, {8, 8, 30, 20}, Color::White(), Rect{4, 4, 50, 40}},
      {"cut by a clip", {0, 0, 9, 7}, {8, 8, 30, 20}, Color::White(), Rect{4, 4, 20, 15}},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    ExpectSameBothWays(
        [&] {
          if (item.clip) renderer->PushClip(*item.clip);
          renderer->DrawQuad(picture.get(), item.source, Renderer::Corners(item.target), item.color);
          if (item.clip) renderer->PopClip();
        },
        3);
  }
  EXPECT_TRUE(log.messages.empty());
}

// An opaque picture is kept without alpha, so a picture that later turns see-through must get its
// alpha back: a faded draw shows the new hole, and the rest as before (to rounding).
TEST_F(SdlRendererTest, APictureThatTurnsSeeThroughShowsItsHole) {
  auto picture = Texture::CreateFilled(4, 4, kRed);
  auto draw = [&] {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(picture.get(), {0, 0, 4, 4}, Renderer::Corners({0, 0, 4, 4}), Color(1, 1, 1, 0.5f));
    auto frame = renderer->ReadPixels();
    renderer->EndFrame();
    return frame;
  };
  const auto opaque = draw();
  ASSERT_TRUE(opaque);
  const Color32 faded = ScreenPixel(*opaque, 1, 1);
  EXPECT_NEAR(faded.r, 128, 1);
  picture->SetPixel(1, 2, {255, 0, 0, 0});
  picture->Upload({1, 2, 1, 1});
  const auto holed = draw();
  ASSERT_TRUE(holed);
  EXPECT_EQ(ScreenPixel(*holed, 1, 1), kBlack);
  EXPECT_NEAR(ScreenPixel(*holed, 2, 2).r, faded.r, 1) << "the two blitters round apart";
  EXPECT_TRUE(log.messages.empty());
}

}  // namespace
}  // namespace engine::gfx
