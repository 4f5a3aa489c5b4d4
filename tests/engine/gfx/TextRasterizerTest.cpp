/*
 * Checks how strings become textures: which glyphs are drawn, when a cached block is reused or
 * dropped, and how wrapping, best fit and alignment shape the result. The tests call Rasterize
 * with a text, a style and a box, where {} sets no limit, then inspect the returned block's lines,
 * size, width and texture. Measure supplies widths from the same font, so box sizes are derived
 * from it instead of being written as fixed pixel counts.
 */
#include "engine/gfx/TextRasterizer.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace engine::gfx {
namespace {

// The break leaves a column at its first pixel above half alpha, so a column counts once however
// much ink it holds, and faint antialiased edges don't count.
int OpaqueColumns(const Texture& texture) {
  int columns = 0;
  for (int x = 0; x < texture.Width(); ++x) {
    for (int y = 0; y < texture.Height(); ++y) {
      if (texture.GetPixel(x, y).a > 128) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  TextStyle Style(int size = 32) {
    TextStyle style;
    style.fontPath = testing::kFontPath;
    style.size = size;
    return style;
  }
  testing::LogCapture log;
  TextRasterizer text;
};

TEST_F(TextRasterizerTest, CyrillicAndAccentsAreDrawn) {
  const TextBlock* letter = text.Rasterize("П", Style(), {});
  const TextBlock* phrase = text.Rasterize("Привет, Ça va?", Style(), {});
  ASSERT_TRUE(letter && letter->texture && phrase && phrase->texture);
  // The phrase has 14 characters, several of them narrow, so five letter widths is a loose lower
  // bound that fails if the non-ASCII letters vanish.
  EXPECT_GT(phrase->width, 5 * letter->width);
  EXPECT_GT(OpaqueColumns(*phrase->texture), 5 * OpaqueColumns(*letter->texture));
  EXPECT_EQ(phrase->texture->GetPixel(phrase->width / 2, phrase->height / 2).r, 255) << "glyphs are white";
  EXPECT_EQ(text.Measure("Привет, Ça va?", Style()), (Vec2{float(phrase->width), float(phrase->height)}));
  EXPECT_TRUE(log.messages.empty());
}

TEST_F(TextRasterizerTest, UnchangedTextIsNotRasterisedAgain) {
  const auto first = text.Rasterize("Score 10", Style(), {})->texture;
  // Comparing the texture pointers tests identity: equal pixels in a second texture would still
  // fail here.
  EXPECT_EQ(text.Rasterize("Score 10", Style(), {})->texture, first);
  EXPECT_NE(text.Rasterize("Score 11", Style(), {})->texture, first);
  TextStyle centred = Style();
  centred.horizontal = HorizontalAlignment::Center;
  // Alignment is part of what identifies a cached block, even for a single line that would look
  // the same.
  EXPECT_NE(text.Rasterize("Score 10", centred, {})->texture, first);
}

TEST_F(TextRasterizerTest, TheCacheKeepsToItsBytesDroppingTheLeastRecentlyUsed) {
  // A throwaway rasterizer measures what one block costs, so the cap below holds about three
  // blocks whatever the font's metrics are.
  const std::size_t oneBlock = [&] {
    TextRasterizer probe;
    probe.Rasterize("Level 10", Style(), {});
    return probe.CachedBytes();
  }();
  TextRasterizer capped(1024, 3 * oneBlock);
  const auto kept = capped.Rasterize("Level 10", Style(), {})->texture;
  for (int level = 11; level < 40; ++level) {
    capped.Rasterize("Level " + std::to_string(level), Style(), {});
    capped.Rasterize("Level 10", Style(), {});  // in use every frame: never the one to go
    // The extra half block allows for labels whose digits make them slightly wider than "Level
    // 10".
    EXPECT_LE(capped.CachedBytes(), 3 * oneBlock + oneBlock / 2) << level;
  }
  EXPECT_LE(capped.CachedBlocks(), 4u);
  EXPECT_EQ(capped.Rasterize("Level 10", Style(), {})->texture, kept);
  const auto old = capped.Rasterize("Level 11", Style(), {});
  ASSERT_TRUE(old && old->texture) << "a dropped block is drawn again when asked for";

  // A block larger than the whole cap is still handed out whole.
  TextRasterizer tiny(1024, 1);
  const TextBlock* big = tiny.Rasterize("A block over the cap", Style(), {});
  ASSERT_TRUE(big && big->texture);
  EXPECT_EQ(tiny.CachedBlocks(), 1u);
}

TEST_F(TextRasterizerTest, WrapsAtTheBoxWidth) {
  TextStyle style = Style(24);
  style.wrap = true;
  // One unit more than the width of two words lets a pair fit on a line while a third word must
  // wrap.
  const float width = text.Measure("один два", style).x;
  const TextBlock* block = text.Rasterize("один два один два", style, {width + 1, 0});
  ASSERT_TRUE(block);
  EXPECT_EQ(block->lines, (std::vector<std::string>{"один два", "один два"}));
  EXPECT_LE(block->width, width + 1);

  // A word longer than the box is broken between letters, never inside one.
  const TextBlock* broken = text.Rasterize("ЁЁЁЁЁЁЁЁЁЁ", style, {width / 3, 0});
  ASSERT_TRUE(broken);
  EXPECT_GT(broken->lines.size(), 1u);
  // Ё takes two bytes in UTF-8, so a line with an odd byte count would have been cut inside a
  // letter.
  for (const std::string& line : broken->lines) EXPECT_EQ(line.size() % 2, 0u) << line;

  // Without a box width just the newlines break, and the empty middle line is kept: "a", "", "b".
  const TextBlock* paragraphs = text.Rasterize("a\n\nb", style, {});
  EXPECT_EQ(paragraphs->lines.size(), 3u);
}

TEST_F(TextRasterizerTest, BestFitShrinksUntilTheTextFits) {
  TextStyle style = Style(60);
  style.bestFit = true;
  style.minSize = 10;
  const Vec2 large = text.Measure("Привет", style);
  const TextBlock* fitted = text.Rasterize("Привет", style, {large.x / 2, large.y});
  ASSERT_TRUE(fitted);
  EXPECT_LT(fitted->size, 60);
  // Half the width should need about half the size, near 30. The lower bound of 25 catches
  // shrinking much further than necessary.
  EXPECT_GE(fitted->size, 25);
  EXPECT_LE(fitted->width, large.x / 2);

  // Nothing fits in 4 by 4, so minSize wins over fitting. The roomy box below shows the other end:
  // the style's size is the ceiling.
  const TextBlock* floor = text.Rasterize("Привет", style, {4, 4});
  EXPECT_EQ(floor->size, 10);
  const TextBlock* roomy = text.Rasterize("Привет", style, {1000, 1000});
  EXPECT_EQ(roomy->size, 60);
}

TEST_F(TextRasterizerTest, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    Vec2 offset;
  };
  const Case cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, {0, 0}},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, {40, 15}},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, {80, 30}},
  };
  for (const Case& c : cases) {
    // The free space is 100 - 20 = 80 across and 40 - 10 = 30 down. Left and Top take none of it,
    // the middle takes half, Right and Bottom take it all.
    EXPECT_EQ(TextRasterizer::AlignmentOffset({20, 10}, {100, 40}, c.horizontal, c.vertical), c.offset);
  }

  // Within a block, shorter lines follow the alignment.
  TextStyle style = Style();
  style.horizontal = HorizontalAlignment::Right;
  const TextBlock* block = text.Rasterize("wide line\ni", style, {});
  ASSERT_TRUE(block && block->texture);
  // Starting at the width means "no ink yet"; the loop condition ends the scan at the first column
  // with ink.
  int firstInk = block->width;
  for (int x = 0; x < block->width && firstInk == block->width; ++x) {
    if (block->texture->GetPixel(x, 2).a > 0) firstInk = x;  // bottom line, the "i"
  }
  EXPECT_GT(firstInk, block->width / 2);
}

TEST_F(TextRasterizerTest, MissingFontGivesNothing) {
  TextStyle style = Style();
  style.fontPath = "/nonexistent/font.ttf";
  EXPECT_EQ(text.Rasterize("x", style, {}), nullptr);
  EXPECT_EQ(text.Measure("x", style), Vec2{});
  // Rasterize and Measure both fail on this font, yet the failure is logged once, not per call.
  EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(TextRasterizerTest, EmptyTextHasNoTexture) {
  // Empty text yields a block without a texture, while a missing font yields a null block, so
  // callers have to check both pointers.
  const TextBlock* block = text.Rasterize("", Style(), {});
  ASSERT_TRUE(block);
  EXPECT_EQ(block->texture, nullptr);
  EXPECT_EQ(block->width, 0);
}

}  // namespace
}  // namespace engine::gfx
