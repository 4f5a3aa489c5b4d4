#include "engine/gfx/ImageCodec.h"

#include "GfxTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace engine::gfx {
namespace {

using testing::Numbered;

void ExpectSamePixels(const Texture& expected, const Texture& actual) {
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  EXPECT_TRUE(std::equal(expected.RawPixels().begin(), expected.RawPixels().end(), actual.RawPixels().begin()));
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
  testing::LogCapture log;
  testing::TempFolder folder;
  const auto original = Numbered(7, 5);

  const std::vector<std::uint8_t> bytes = image::EncodePng(*original);
  ASSERT_FALSE(bytes.empty());
  const auto fromMemory = image::Decode(bytes, "memory");
  ASSERT_TRUE(fromMemory);
  ExpectSamePixels(*original, *fromMemory);

  const auto file = folder.Path() / "picture.png";
  ASSERT_TRUE(image::EncodePngFile(*original, file));
  const auto fromFile = image::DecodeFile(file);
  ASSERT_TRUE(fromFile);
  ExpectSamePixels(*original, *fromFile);
  EXPECT_TRUE(log.messages.empty());
}

TEST(ImageCodec, TheTopRowOfTheFileIsTheTopRowOfTheTexture) {
  testing::TempFolder folder;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  auto* pixels = static_cast<Color32*>(surface->pixels);
  pixels[0] = pixels[1] = {255, 0, 0, 255};  // first row of the file: red
  const auto secondRow = reinterpret_cast<Color32*>(static_cast<std::uint8_t*>(surface->pixels) + surface->pitch);
  secondRow[0] = secondRow[1] = {0, 0, 255, 255};
  const auto file = folder.Path() / "rows.png";
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
  SDL_FreeSurface(surface);

  const auto texture = image::DecodeFile(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture->GetPixel(1, 0), (Color32{0, 0, 255, 255}));
}

TEST(ImageCodec, BadDataGivesNothingAndAWarning) {
  const std::vector<std::uint8_t> png = image::EncodePng(*Numbered(16, 16));
  const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<std::uint8_t> garbled = png;
  for (std::size_t i = 8; i < garbled.size(); i += 3) garbled[i] ^= 0x5A;
  const std::vector<std::uint8_t> notAnImage{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};

  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
      {"empty", {}}, {"text", notAnImage}, {"truncated", truncated}, {"garbled", garbled}};
  for (const auto& [name, bytes] : cases) {
    testing::LogCapture log;
    EXPECT_EQ(image::Decode(bytes, name), nullptr) << name;
    EXPECT_EQ(log.messages.size(), 1u) << name;
  }

  testing::TempFolder folder;
  testing::LogCapture log;
  EXPECT_EQ(image::DecodeFile(folder.Path() / "missing.png"), nullptr);
  EXPECT_FALSE(image::EncodePngFile(*Numbered(2, 2), folder.Path() / "no-such-folder" / "x.png"));
  EXPECT_EQ(log.messages.size(), 2u);
}

TEST(ImageCodec, DecodesJpeg) {
  testing::TempFolder folder;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 200, 0, 255));
  const auto file = folder.Path() / "green.jpg";
  ASSERT_EQ(IMG_SaveJPG(surface, file.string().c_str(), 95), 0);
  SDL_FreeSurface(surface);

  const auto texture = image::DecodeFile(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 16);
  EXPECT_EQ(texture->Height(), 8);
  EXPECT_NEAR(texture->GetPixel(8, 4).g, 200, 4);
  EXPECT_EQ(texture->GetPixel(8, 4).a, 255);
}

}  // namespace
}  // namespace engine::gfx
