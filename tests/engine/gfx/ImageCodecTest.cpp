/*
 * Encodes pictures to PNG, decodes PNG and JPEG from memory and disk, and compares pixels, log
 * messages and the null result of a refusal. Good bytes come from the encoder under test or from
 * SDL_image, and the damaged inputs are made by cutting or patching such bytes. Textures count
 * rows from the bottom while files store the top row first, so one test paints its rows by hand to
 * catch a flip that a round trip would cancel out. The size limit is set through a free function
 * and outlasts the test that sets it.
 */
#include "engine/gfx/ImageCodec.h"

#include "GfxTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::gfx {
namespace {

using testing::Numbered;

// The sizes must be asserted first: std::equal gets no end for the second range and would read
// past a smaller picture. A failed ASSERT leaves only this helper, not the calling test.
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
  // The next row starts pitch bytes on, and pitch may exceed width * 4, so the step is taken in
  // bytes before the cast back to pixels.
  const auto secondRow = reinterpret_cast<Color32*>(static_cast<std::uint8_t*>(surface->pixels) + surface->pitch);
  secondRow[0] = secondRow[1] = {0, 0, 255, 255};
  const auto file = folder.Path() / "rows.png";
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
  SDL_FreeSurface(surface);

  const auto texture = image::DecodeFile(file);
  ASSERT_TRUE(texture);
  // In a texture two rows high, y = 1 is the top row, so the file's first row, red, must appear
  // there.
  EXPECT_EQ(texture->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture->GetPixel(1, 0), (Color32{0, 0, 255, 255}));
}

TEST(ImageCodec, BadDataGivesNothingAndAWarning) {
  const std::vector<std::uint8_t> png = image::EncodePng(*Numbered(16, 16));
  const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<std::uint8_t> garbled = png;
  // Starting at 8 keeps the PNG signature intact, so the data is still recognised as PNG and fails
  // further in.
  for (std::size_t i = 8; i < garbled.size(); i += 3) garbled[i] ^= 0x5A;
  const std::vector<std::uint8_t> notAnImage{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  // The chunk after IHDR claims 23824 bytes, more than the data holds, though IEND still ends it:
  // read unchecked, the decoder never stops.
  std::vector<std::uint8_t> chunkPastTheEnd = png;
  // Signature, then the IHDR chunk's length, type, 13 data bytes and CRC: 33 bytes, so the next
  // chunk's big-endian length begins at offset 33. Setting its two low bytes to 0x5D and 0x10
  // gives 0x5D10 = 23824.
  const std::size_t afterHeader = 8 + 4 + 4 + 13 + 4;
  chunkPastTheEnd[afterHeader + 2] = 0x5D;
  chunkPastTheEnd[afterHeader + 3] = 0x10;

  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
      {"empty", {}},          {"text", notAnImage},
      {"truncated", truncated}, {"garbled", garbled},
      {"chunk past the end", chunkPastTheEnd}};
  for (const auto& [name, bytes] : cases) {
    // A fresh capture for each case makes the count below mean exactly one message per failed
    // decode.
    testing::LogCapture log;
    EXPECT_EQ(image::Decode(bytes, name), nullptr) << name;
    EXPECT_EQ(log.messages.size(), 1u) << name;
  }

  testing::TempFolder folder;
  testing::LogCapture log;
  EXPECT_EQ(image::DecodeFile(folder.Path() / "missing.png"), nullptr);
  EXPECT_FALSE(image::EncodePngFile(*Numbered(2, 2), folder.Path() / "no-such-folder" / "x.png"));
  // One message from the missing file and one from the folder that does not exist.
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
  // JPEG is lossy, so the green may drift a little; it also stores no alpha, which must be filled
  // in as 255.
  EXPECT_NEAR(texture->GetPixel(8, 4).g, 200, 4);
  EXPECT_EQ(texture->GetPixel(8, 4).a, 255);
}

// Only the size of the picture matters here, so the surface is saved unpainted. The bytes are read
// into the result before the folder and its file are removed.
std::vector<std::uint8_t> JpegBytes(int width, int height) {
  testing::TempFolder folder;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  const auto file = folder.Path() / "picture.jpg";
  EXPECT_EQ(IMG_SaveJPG(surface, file.string().c_str(), 90), 0);
  SDL_FreeSurface(surface);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real PNG whose header is rewritten to declare another size; its pixels are never reached.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height) {
  // The IHDR data begins at 8 + 4 + 4 = 16: four bytes of width, then four of height, highest byte
  // first. A width of 20000 = 0x4E20 is written as 00 00 4E 20.
  std::vector<std::uint8_t> bytes = image::EncodePng(*Numbered(4, 4));
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  return bytes;
}

TEST(ImageCodec, PicturesBeyondTheSizeLimitAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int maxWidth, maxHeight;
    const char* logged;  // empty: decoded
  };
  // The limit is inclusive: 8 x 6 passes a limit of 8 x 6, while one extra column or row is
  // refused. Either side alone is enough, as 4 x 5000 shows.
  const std::vector<Case> cases{
      {"huge.png", PngDeclaring(20000, 20000), 4096, 4096,
       "Refusing image 'huge.png': 20000 x 20000 pixels is beyond the limit of 4096 x 4096"},
      {"tall.png", PngDeclaring(4, 5000), 4096, 4096, "Refusing image 'tall.png': 4 x 5000 pixels"},
      {"at-limit.png", image::EncodePng(*Numbered(8, 6)), 8, 6, ""},
      {"wide.png", image::EncodePng(*Numbered(9, 6)), 8, 6, "Refusing image 'wide.png': 9 x 6 pixels"},
      // The frame header of a JPEG follows its other segments.
      {"at-limit.jpg", JpegBytes(16, 8), 16, 8, ""},
      {"high.jpg", JpegBytes(16, 9), 16, 8, "Refusing image 'high.jpg': 16 x 9 pixels is beyond the limit of 16 x 8"},
  };
  for (const Case& c : cases) {
    image::SetMaxSize(c.maxWidth, c.maxHeight);
    testing::LogCapture log;
    const auto texture = image::Decode(c.bytes, c.name);
    if (std::string(c.logged).empty()) {
      EXPECT_TRUE(texture) << c.name;
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(log.messages.empty()) << c.name << ": " << log.messages.front();
    } else {
      EXPECT_EQ(texture, nullptr) << c.name;
      ASSERT_EQ(log.messages.size(), 1u) << c.name;
      // rfind with position 0 can match only at the start, which makes this a prefix test; a case
      // may thus give just the beginning of its message.
      EXPECT_EQ(log.messages[0].rfind(c.logged, 0), 0u) << log.messages[0];
    }
  }
  // The limit outlives this test. Left at the last case's 16 x 8, it would make later decodes in
  // the same process refuse larger pictures.
  image::SetMaxSize(4096, 4096);
}

}  // namespace
}  // namespace engine::gfx
