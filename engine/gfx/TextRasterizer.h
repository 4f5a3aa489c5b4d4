#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Texture.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::gfx {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
  std::string fontPath;
  int size = 24;  // points
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  float lineSpacing = 1.0f;  // times the font's line height
  bool wrap = false;         // break lines at the box width
  bool bestFit = false;      // shrink the size until the text fits the box
  int minSize = 1;           // smallest size best fit may choose
};

// A laid-out text, rasterised on demand.
struct TextBlock {
  std::vector<std::string> lines;
  int size = 0;  // the point size used; best fit may have shrunk it
  int width = 0;
  int height = 0;
  // White glyphs on transparent (tint at draw time); null for empty text or before rasterising.
  std::shared_ptr<Texture> texture;
};

// Lays out UTF-8 text in a box (pixels; a zero side is unbounded) and rasterises it. Results are
// cached by text and style, so a frame with unchanged text does no work. The cache holds at most
// `cacheCapacity` blocks and `byteCapacity` bytes of them (pixels and lines), least recently used
// going first, so the texts of a long session do not pile up.
class TextRasterizer {
 public:
  static constexpr std::size_t kDefaultByteCapacity = std::size_t{4} << 20;

  explicit TextRasterizer(std::size_t cacheCapacity = 256, std::size_t byteCapacity = kDefaultByteCapacity);

  // The laid-out and rasterised block; null when the font cannot be opened. The pointer lasts
  // until the next call (older entries are evicted); keep the texture, not the block.
  const TextBlock* Rasterize(std::string_view text, const TextStyle& style, Vec2 box);
  // The block's size at the style's own size (best fit ignored), wrapped at the box width when
  // the style wraps. Zero when the font cannot be opened.
  Vec2 Measure(std::string_view text, const TextStyle& style, Vec2 box = {});
  // The point size best fit chooses for the box (the style's own size without best fit); the
  // style's size when the font cannot be opened.
  int FittedSize(std::string_view text, const TextStyle& style, Vec2 box);

  // Offset of a block's top-left corner from the box's top-left corner (x right, y down).
  static Vec2 AlignmentOffset(Vec2 block, Vec2 box, HorizontalAlignment horizontal, VerticalAlignment vertical);

  FontCache& Fonts() { return fonts_; }
  // What the cached blocks take now.
  std::size_t CachedBytes() const { return bytes_; }
  std::size_t CachedBlocks() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, std::string, int, int, int, int, float, bool, bool, int>;
  struct Entry {
    Key key;
    TextBlock block;
    std::size_t bytes = 0;
  };

  TextBlock* Find(std::string_view text, const TextStyle& style, Vec2 box);
  bool Layout(const std::string& text, const TextStyle& style, Vec2 box, TextBlock& block);
  void Draw(const TextStyle& style, TextBlock& block);
  // Drops the least recently used blocks until both caps hold; the newest block always stays.
  void Evict();

  FontCache fonts_;
  std::size_t capacity_;
  std::size_t byteCapacity_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
};

}  // namespace engine::gfx
