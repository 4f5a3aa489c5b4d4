/*
 * Breaks text into lines, draws them as white pixels with the coverage in alpha, and caches the
 * resulting blocks in order of last use. Rasterize, Measure and FittedSize all go through Find,
 * which returns a cached block or lays out a new one; only Rasterize adds pixels, so measuring
 * creates no texture. Evict trims the cache from its least recently used end, by count and by
 * bytes. Returned block pointers lead into the cache, so a later call that adds or grows a block
 * may free them.
 */
#include "engine/gfx/TextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/gfx/SdlSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gfx {
namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty
// paragraph, so the result is never empty.
std::vector<std::string> SplitParagraphs(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    paragraphs.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return paragraphs;
    start = end + 1;
  }
}

// Breaks a word wider than the line into pieces that fit, by whole characters.
void BreakLongWord(const Font& font, const std::string& word, int maxWidth, std::vector<std::string>& lines,
                   std::string& current) {
  // Finished pieces go to lines, but the last stays in current so that the next word can still
  // join it.
  std::size_t i = 0;
  while (i < word.size()) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
    std::string candidate = current + word.substr(i, length);
    // A character wider than the whole line is accepted when current is empty; otherwise an empty
    // line would be pushed before it.
    if (!current.empty() && font.LineWidth(candidate) > maxWidth) {
      lines.push_back(current);
      current = word.substr(i, length);
    } else {
      current = std::move(candidate);
    }
    i += length;
  }
}

// Fills lines greedily: a word joins the current line while the result fits, else it starts the
// next one. Spaces that open a paragraph vanish, because a word is taken without a separator while
// current is empty.
void WrapParagraph(const Font& font, const std::string& paragraph, int maxWidth, std::vector<std::string>& lines) {
  std::string current;
  std::size_t start = 0;
  // The equals sign gives an empty paragraph its one pass, and gives a trailing space its last,
  // empty word.
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string::npos) end = paragraph.size();
    const std::string word = paragraph.substr(start, end - start);
    const std::string candidate = current.empty() ? word : current + " " + word;
    if (current.empty() || font.LineWidth(candidate) <= maxWidth) {
      current = candidate;
    } else {
      lines.push_back(current);
      current = word;
    }
    // A joined line was accepted only if it fits, so what is too wide here is a single word.
    if (font.LineWidth(current) > maxWidth) {
      const std::string longWord = current;
      current.clear();
      BreakLongWord(font, longWord, maxWidth, lines, current);
    }
    start = end + 1;
  }
  // Pushed even when empty, so a blank paragraph still takes up a line.
  lines.push_back(current);
}

int LineAdvance(const Font& font, float lineSpacing) {
  // At least one pixel, so lines still move down when the spacing is zero or negative.
  return std::max(1, static_cast<int>(std::lround(font.LineHeight() * lineSpacing)));
}

// What a block keeps in memory: its lines and, once drawn, its pixels.
std::size_t BlockBytes(const TextBlock& block) {
  std::size_t bytes = sizeof(TextBlock);
  for (const std::string& line : block.lines) bytes += sizeof(std::string) + line.size();
  if (block.texture) bytes += static_cast<std::size_t>(block.texture->Width()) * block.texture->Height() * sizeof(Color32);
  return bytes;
}

}  // namespace

TextRasterizer::TextRasterizer(std::size_t cacheCapacity, std::size_t byteCapacity)
    : capacity_(std::max<std::size_t>(1, cacheCapacity)), byteCapacity_(byteCapacity) {}

// A block larger than its box gets a negative offset: 120 centred in 100 gives -10, an equal
// overhang on both sides.
Vec2 TextRasterizer::AlignmentOffset(Vec2 block, Vec2 box, HorizontalAlignment horizontal,
                                     VerticalAlignment vertical) {
  Vec2 offset;
  if (horizontal == HorizontalAlignment::Center) offset.x = (box.x - block.x) / 2;
  if (horizontal == HorizontalAlignment::Right) offset.x = box.x - block.x;
  if (vertical == VerticalAlignment::Middle) offset.y = (box.y - block.y) / 2;
  if (vertical == VerticalAlignment::Bottom) offset.y = box.y - block.y;
  return offset;
}

bool TextRasterizer::Layout(const std::string& text, const TextStyle& style, Vec2 box, TextBlock& block) {
  constexpr int kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  // Rounded down, so part of a pixel does not count as room: 99.7 allows 99. A limit of zero or
  // less means no limit, both for wrapping and for the fit test.
  const int maxWidth = ClampToInt(std::floor(box.x), kLowest, kHighest);
  const int maxHeight = ClampToInt(std::floor(box.y), kLowest, kHighest);
  const auto layoutAt = [&](int size, TextBlock& out) {
    const std::shared_ptr<Font> font = fonts_.Get(style.fontPath, size);
    if (!font) return false;
    out.size = size;
    // The caller's block is laid out at the largest size and perhaps again at the best one, so
    // earlier lines must go.
    out.lines.clear();
    for (const std::string& paragraph : SplitParagraphs(text)) {
      if (style.wrap && maxWidth > 0) {
        WrapParagraph(*font, paragraph, maxWidth, out.lines);
      } else {
        out.lines.push_back(paragraph);
      }
    }
    out.width = 0;
    for (const std::string& line : out.lines) out.width = std::max(out.width, font->LineWidth(line));
    // The last line counts with the full font height rather than the advance, so tight spacing
    // does not cut it off: three lines with advance 24 and font height 28 give 24 * 2 + 28 = 76.
    out.height = text.empty() ? 0 : LineAdvance(*font, style.lineSpacing) * static_cast<int>(out.lines.size() - 1) + TTF_FontHeight(font->Native());
    return true;
  };
  const auto fits = [&](const TextBlock& candidate) {
    return (maxWidth <= 0 || candidate.width <= maxWidth) && (maxHeight <= 0 || candidate.height <= maxHeight);
  };

  const int largest = std::max(1, style.size);
  if (!layoutAt(largest, block)) return false;
  if (!style.bestFit || fits(block)) return true;

  // The largest size that fits, by bisection: block sizes grow with the font size.
  int low = std::clamp(style.minSize, 1, largest);
  // The largest size has just failed the test, so the search starts one below it.
  int high = largest - 1;
  // The minimum is the fallback, used even when the text does not fit at that size.
  int best = low;
  while (low <= high) {
    // With sizes 10 to 39 the first try is 24; a fit moves the search to 25 to 39, a miss to 10 to
    // 23.
    const int middle = (low + high) / 2;
    TextBlock candidate;
    if (!layoutAt(middle, candidate)) return false;
    if (fits(candidate)) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // The trial layouts were thrown away, so the chosen size is laid out once more into the caller's
  // block.
  return layoutAt(best, block);
}

void TextRasterizer::Draw(const TextStyle& style, TextBlock& block) {
  // Empty text has height zero and so never gets a texture.
  if (block.width <= 0 || block.height <= 0) return;
  // Uses the size stored by Layout, which best fit may have made smaller than the style's.
  const std::shared_ptr<Font> font = fonts_.Get(style.fontPath, block.size);
  if (!font) return;
  auto texture = Texture::Create(block.width, block.height, "Text");
  auto pixels = texture->Pixels();
  const int advance = LineAdvance(*font, style.lineSpacing);
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const std::string& line = block.lines[i];
    if (line.empty()) continue;
    // Drawn in white so that the colour passed when the texture is drawn decides how the text
    // looks.
    sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(font->Native(), line.c_str(), SDL_Color{255, 255, 255, 255}));
    sdl::SurfacePtr glyphs(rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!glyphs) {
      log::Warning("Could not draw text line '" + line + "': " + TTF_GetError());
      // A line that fails stays blank, and the remaining lines are still drawn.
      continue;
    }
    // Lines are aligned within the block, not the box: a centred line of 60 pixels in a block 100
    // wide starts at 20.
    const int left = static_cast<int>(TextRasterizer::AlignmentOffset({static_cast<float>(glyphs->w), 0},
                                                                      {static_cast<float>(block.width), 0},
                                                                      style.horizontal, VerticalAlignment::Top)
                                          .x);
    const int top = static_cast<int>(i) * advance;
    for (int row = 0; row < glyphs->h; ++row) {
      // SDL rows run from the top and texture rows from the bottom. In a block 76 high with
      // advance 24, the first row of the second line lands at 76 - 1 - 24 = 51.
      const int y = block.height - 1 - (top + row);
      if (y < 0 || y >= block.height) continue;
      // Rows are stepped by pitch in bytes, since SDL may pad them beyond their pixels.
      const auto* source = reinterpret_cast<const Color32*>(static_cast<const std::uint8_t*>(glyphs->pixels) +
                                                            static_cast<std::ptrdiff_t>(row) * glyphs->pitch);
      for (int column = 0; column < glyphs->w; ++column) {
        const int x = left + column;
        if (x < 0 || x >= block.width) continue;
        Color32& target = pixels[static_cast<std::size_t>(y) * block.width + x];
        // Lines may overlap with tight spacing: keep the stronger coverage.
        target = {255, 255, 255, std::max(target.a, source[column].a)};
      }
    }
  }
  texture->Upload();
  block.texture = std::move(texture);
}

TextBlock* TextRasterizer::Find(std::string_view text, const TextStyle& style, Vec2 box) {
  // Only what changes the block is in the key: the box matters for wrapping and best fit.
  constexpr int kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  const int keyWidth = style.wrap || style.bestFit ? ClampToInt(std::floor(box.x), kLowest, kHighest) : 0;
  const int keyHeight = style.bestFit ? ClampToInt(std::floor(box.y), kLowest, kHighest) : 0;
  // Horizontal alignment is part of the key because it shifts lines within the pixels; vertical
  // alignment changes nothing in a block. The minimum size counts only with best fit, so other
  // styles share a block whatever theirs is.
  Key key{std::string(text), style.fontPath, style.size, keyWidth, keyHeight, static_cast<int>(style.horizontal),
          style.lineSpacing, style.wrap, style.bestFit, style.bestFit ? style.minSize : 0};
  if (const auto found = index_.find(key); found != index_.end()) {
    // Splicing moves the list node itself, so the iterator in index_ and pointers to the block
    // stay valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->block;
  }
  TextBlock block;
  // A failed layout is not cached, so the next call tries the font again.
  if (!Layout(std::get<0>(key), style, box, block)) return nullptr;
  const std::size_t bytes = BlockBytes(block) + std::get<0>(key).size();
  // The entry keeps its own copy of the key, which Evict needs to find the matching index_ item.
  entries_.push_front(Entry{key, std::move(block), bytes});
  index_.emplace(std::move(key), entries_.begin());
  bytes_ += bytes;
  Evict();
  return &entries_.front().block;
}

void TextRasterizer::Evict() {
  // The front block stays even if it alone exceeds the byte limit, because the callers are about
  // to return a pointer to it.
  while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > byteCapacity_)) {
    bytes_ -= entries_.back().bytes;
    // Must come before pop_back, which destroys the key used here.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

const TextBlock* TextRasterizer::Rasterize(std::string_view text, const TextStyle& style, Vec2 box) {
  TextBlock* block = Find(text, style, box);
  if (block == nullptr || block->texture) return block;
  // Find put the block first; its pixels count from now on.
  Entry& entry = entries_.front();
  Draw(style, *block);
  const std::size_t bytes = BlockBytes(*block) + std::get<0>(entry.key).size();
  // Find already counted the lines and the text, so only the growth is added.
  bytes_ += bytes - entry.bytes;
  entry.bytes = bytes;
  Evict();
  return block;
}

Vec2 TextRasterizer::Measure(std::string_view text, const TextStyle& style, Vec2 box) {
  TextStyle preferred = style;
  // Measures at the style's full size, while wrapping to the box width still applies. Without best
  // fit, the block has the same key in Rasterize, which then only has to draw it.
  preferred.bestFit = false;
  const TextBlock* block = Find(text, preferred, box);
  if (block == nullptr) return {};
  return {static_cast<float>(block->width), static_cast<float>(block->height)};
}

int TextRasterizer::FittedSize(std::string_view text, const TextStyle& style, Vec2 box) {
  const TextBlock* block = Find(text, style, box);
  // Without a font the requested size is returned unchanged.
  return block == nullptr ? style.size : block->size;
}

}  // namespace engine::gfx
