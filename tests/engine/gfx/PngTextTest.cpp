#include "engine/gfx/PngText.h"

#include <gtest/gtest.h>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"

namespace {

namespace png = engine::gfx::png;
using engine::gfx::Texture;

// A text entry rides inside the picture: the picture decodes as before and the entry reads back;
// bytes that are no whole PNG give no entry rather than a read past their end.
TEST(PngText, AnEntryReadsBackAndThePictureStaysThePicture) {
  auto picture = Texture::CreateFilled(3, 2, {10, 20, 30, 40});
  picture->SetPixel(2, 1, {255, 255, 255, 255});
  const std::vector<std::uint8_t> plain = engine::gfx::image::EncodePng(*picture);
  ASSERT_FALSE(plain.empty());
  const std::vector<std::uint8_t> tagged = png::WithText(plain, "level", "12");

  EXPECT_EQ(png::FindText(tagged, "level"), "12");
  EXPECT_EQ(png::FindText(tagged, "lev"), std::nullopt);
  EXPECT_EQ(png::FindText(plain, "level"), std::nullopt);
  const auto decoded = engine::gfx::image::Decode(tagged, "tagged");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetPixel(2, 1).a, 255);
  EXPECT_EQ(decoded->GetPixel(0, 0).b, 30);

  const std::vector<std::uint8_t> notAPicture = {'n', 'o', 't'};
  EXPECT_EQ(png::WithText(notAPicture, "level", "1"), notAPicture);
  for (size_t cut = 0; cut < tagged.size(); cut += 7) {
    const std::vector<std::uint8_t> shortened(tagged.begin(), tagged.begin() + static_cast<std::ptrdiff_t>(cut));
    const auto found = png::FindText(shortened, "level");
    EXPECT_TRUE(!found || *found == "12") << cut;
  }
}

}  // namespace
