/*
 * Draws quads and 9-slice sprites without a window and checks what the renderers count or record.
 * NullRenderer keeps statistics: a texture's copy is created on its first draw, refreshed on a
 * later draw once Upload() has raised the version, and released with the texture. Upload and
 * creation totals run on across frames, while draw calls start again with each frame. For the
 * geometry of 9-slices, a small recording renderer stores the rectangles and corners that the
 * shared Renderer code passes to its back end.
 */
#include "engine/gfx/NullRenderer.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

// Source rectangles are in texture pixels, so this covers a whole 4 x 4 texture.
const Rect kWhole{0, 0, 4, 4};

// Corner positions come out of float arithmetic, so they are compared with a tolerance rather than
// exactly.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
const Quad kQuad = Renderer::Corners({10, 10, 40, 40});

TEST(NullRenderer, UploadsOncePerVersionAndReleasesWithTheTexture) {
  NullRenderer renderer(100, 100);
  auto texture = Texture::CreateFilled(4, 4, {1, 2, 3, 255});

  renderer.BeginFrame(Color::Black());
  renderer.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
  // Same texture, same version: this adds a draw call but no upload.
  renderer.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
  renderer.EndFrame();
  EXPECT_EQ(renderer.Stats().texturesCreated, 1u);
  EXPECT_EQ(renderer.Stats().textureUploads, 1u);
  EXPECT_EQ(renderer.Stats().drawCalls, 2u);

  texture->SetPixel(0, 0, {9, 9, 9, 9});
  renderer.BeginFrame(Color::Black());
  renderer.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
  // The write has not raised the version, so the renderer must still take its copy as current.
  EXPECT_EQ(renderer.Stats().textureUploads, 1u) << "pixel writes wait for Upload()";
  texture->Upload();
  renderer.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
  renderer.EndFrame();
  EXPECT_EQ(renderer.Stats().textureUploads, 2u);
  EXPECT_EQ(renderer.Stats().texturesCreated, 1u);

  // The renderer is still alive here, so destroying the texture must reach it and free its copy.
  texture.reset();
  EXPECT_EQ(renderer.Stats().texturesReleased, 1u);
  EXPECT_EQ(renderer.Stats().LiveTextures(), 0u);
}

// The texture must not keep referring to the first renderer once that is gone. The second has to
// create and fill a copy of its own, and destroying the texture must then release that one.
TEST(NullRenderer, TextureOutlivingItsRendererIsReleasedSafely) {
  auto texture = Texture::CreateFilled(4, 4, {1, 2, 3, 255});
  {
    NullRenderer first(10, 10);
    first.BeginFrame(Color::Black());
    first.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
    first.EndFrame();
  }
  NullRenderer second(10, 10);
  second.BeginFrame(Color::Black());
  second.DrawQuad(texture.get(), kWhole, kQuad, Color::White());
  EXPECT_EQ(second.Stats().texturesCreated, 1u);
  EXPECT_EQ(second.Stats().textureUploads, 1u);
  texture.reset();
  EXPECT_EQ(second.Stats().LiveTextures(), 0u);
}

TEST(NullRenderer, ChangedBlocksUploadAloneUntilAWholeUpload) {
  NullRenderer renderer(100, 100);
  auto texture = Texture::CreateFilled(10, 10, {1, 2, 3, 255});
  const auto draw = [&] { renderer.DrawQuad(texture.get(), kWhole, kQuad, Color::White()); };
  draw();
  // The whole 10 x 10 texture is sent although the draw shows only a 4 x 4 part of it.
  EXPECT_EQ(renderer.Stats().uploadedPixels, 100u);

  texture->Upload({2, 2, 3, 3});
  texture->Upload({8, 8, 5, 5});  // clipped to 2 × 2; the union is 8 × 8
  draw();
  EXPECT_EQ(renderer.Stats().textureUploads, 2u);
  EXPECT_EQ(renderer.Stats().partialUploads, 1u);
  // The two blocks go out as one upload of their union, columns and rows 2 to 9: 100 + 8 * 8 =
  // 164.
  EXPECT_EQ(renderer.Stats().uploadedPixels, 164u);

  texture->Upload({20, 0, 1, 1});  // nothing inside: nothing to send
  draw();
  EXPECT_EQ(renderer.Stats().textureUploads, 2u);

  texture->Upload();
  draw();
  EXPECT_EQ(renderer.Stats().textureUploads, 3u);
  EXPECT_EQ(renderer.Stats().partialUploads, 1u);
  // A whole upload sends all 100 pixels again, 164 + 100 = 264, and does not count as partial.
  EXPECT_EQ(renderer.Stats().uploadedPixels, 264u);
}

TEST(NullRenderer, SkipsInvisibleAndClippedAwayDraws) {
  testing::LogCapture log;
  NullRenderer renderer(100, 100);
  auto texture = Texture::CreateFilled(4, 4, {1, 2, 3, 255});
  renderer.BeginFrame(Color::Black());
  // Zero alpha leaves nothing to see, and the next draw has a source of zero width; neither may
  // count as a draw call.
  renderer.DrawQuad(nullptr, {}, kQuad, Color::Clear());
  renderer.DrawQuad(texture.get(), {0, 0, 0, 4}, kQuad, Color::White());
  renderer.PushClip({0, 0, 50, 50});
  renderer.PushClip({60, 60, 10, 10});  // no overlap with the outer clip
  renderer.DrawQuad(nullptr, {}, kQuad, Color::White());
  renderer.PopClip();
  // With the inner clip popped, the outer one applies again and overlaps the quad, so this is the
  // one draw that counts.
  renderer.DrawQuad(nullptr, {}, kQuad, Color::White());
  renderer.PopClip();
  EXPECT_EQ(renderer.Stats().drawCalls, 1u);
  renderer.EndFrame();
  EXPECT_TRUE(log.messages.empty());

  renderer.PopClip();
  EXPECT_EQ(log.messages.size(), 1u) << "an unmatched PopClip is reported";
}

TEST(Renderer, NineSliceDrawsNineQuadsAndKeepsBorders) {
  // A renderer that records what reaches the back end.
  class Recorder final : public Renderer {
   public:
    std::vector<std::pair<Rect, Quad>> quads;
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    int OutputWidth() const override { return 0; }
    int OutputHeight() const override { return 0; }

   protected:
    void Clear(Color) override {}
    void Draw(const Texture*, const Rect& source, const Quad& corners, Color) override {
      quads.emplace_back(source, corners);
    }
    void ApplyClip(const Rect*) override {}
    void Present() override {}
  };

  Sprite sprite = Sprite::FromTexture(Texture::CreateFilled(30, 20, {255, 255, 255, 255}));
  // The order is left, bottom, right, top, as the centre piece below shows: it starts at (5, 4)
  // and measures 30 - 5 - 10 = 15 by 20 - 4 - 6 = 10.
  sprite.border = {5, 4, 10, 6};
  Recorder recorder;
  recorder.SetFastPaths(false);  // the solid white pieces would come as fills without a source
  recorder.BeginFrame(Color::Black());
  recorder.Draw9Slice(sprite, Renderer::Corners({100, 200, 300, 100}), Color::White());
  ASSERT_EQ(recorder.quads.size(), 9u);

  // Bottom-left corner piece: 5 × 4 source pixels drawn 5 × 4 at the screen's bottom-left of the quad.
  const auto& [source, corners] = recorder.quads.front();
  EXPECT_EQ(source, (Rect{0, 0, 5, 4}));
  // Screen y grows downwards, so the quad's bottom edge is 200 + 100 = 300. Corner 0 is a piece's
  // bottom-left and corner 2 its top-right.
  ExpectNear(corners[0], {100, 300});
  ExpectNear(corners[2], {105, 296});
  // Centre piece stretches over what the borders leave.
  const auto& [centreSource, centre] = recorder.quads[4];
  EXPECT_EQ(centreSource, (Rect{5, 4, 15, 10}));
  // Borders keep their pixel size, so the centre runs from 100 + 5 to 400 - 10 across and from 300
  // - 4 up to 200 + 6.
  ExpectNear(centre[0], {105, 296});
  ExpectNear(centre[2], {390, 206});

  // Too narrow for both side borders: they shrink together and the centre column disappears.
  recorder.quads.clear();
  recorder.Draw9Slice(sprite, Renderer::Corners({0, 0, 9, 100}), Color::White());
  EXPECT_EQ(recorder.quads.size(), 6u);
  // The side borders need 5 + 10 = 15 but have 9, so both scale by 0.6 to 3 and 6. The centre
  // column is left with no width, which removes three of the nine pieces.
  EXPECT_FLOAT_EQ(recorder.quads.front().second[1].x, 3.0f);
}

TEST(Renderer, NineSliceSkipsPiecesWithoutAVisiblePixelUnlessShortcutsAreOff) {
  // A 12 × 12 frame with 4-pixel borders whose centre is fully transparent.
  auto texture = Texture::CreateFilled(12, 12, {255, 255, 255, 255});
  for (int y = 4; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) texture->SetPixel(x, y, {255, 255, 255, 0});
  }
  texture->Upload();
  Sprite sprite = Sprite::FromTexture(texture);
  sprite.border = {4, 4, 4, 4};
  // Pieces are addressed by column and row from 0 to 2, so (1, 1) is the centre.
  EXPECT_FALSE(sprite.SliceVisible(1, 1));
  EXPECT_TRUE(sprite.SliceVisible(0, 0));
  EXPECT_TRUE(sprite.SliceVisible(1, 2));
  EXPECT_EQ(sprite.SliceSolidColor(0, 0), std::optional(Color32{255, 255, 255, 255}));
  EXPECT_FALSE(sprite.SliceSolidColor(1, 1)) << "transparent is not solid";

  NullRenderer renderer(100, 100);
  auto drawn = [&](bool fastPaths) {
    renderer.SetFastPaths(fastPaths);
    renderer.BeginFrame(Color::Black());
    renderer.Draw9Slice(sprite, Renderer::Corners({10, 10, 80, 80}), Color::White());
    // The count covers the current frame alone, which is why the second run gives 9 and not 8 + 9
    // = 17.
    const auto calls = renderer.Stats().drawCalls;
    renderer.EndFrame();
    return calls;
  };
  EXPECT_EQ(drawn(true), 8u);
  // Without shortcuts even the transparent centre is sent to the back end.
  EXPECT_EQ(drawn(false), 9u);

  // One faint pixel in the centre, uploaded: the centre is drawn again.
  texture->SetPixel(6, 5, {255, 255, 255, 1});
  // An alpha of 1 out of 255 already counts as visible. Uploading just this block must be enough
  // for the sprite to notice the change.
  texture->Upload({6, 5, 1, 1});
  EXPECT_EQ(drawn(true), 9u);
  // A new border moves the pieces; their visibility follows.
  sprite.border = {3, 3, 3, 3};
  EXPECT_TRUE(sprite.SliceVisible(1, 1));
}

}  // namespace
}  // namespace engine::gfx
