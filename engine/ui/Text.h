#pragma once

#include <memory>
#include <string>

#include "engine/gfx/TextRasterizer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A UTF-8 text label drawn with a TrueType font. Sizes are canvas units; the glyphs are
// rasterised at the screen's resolution and again only when the text, style or box changes.
class Text : public Graphic {
  ENGINE_COMPONENT("Text")
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // A font name for the font resolver; empty: the default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Wrap lines at the rect's width; otherwise lines overflow it.
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  // Best fit shrinks the text from maxSize down to minSize until it fits the rect.
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool value) { bestFit_ = value; }
  int minSize() const { return minSize_; }
  int maxSize() const { return maxSize_; }
  void SetBestFitSizes(int minSize, int maxSize) { minSize_ = minSize; maxSize_ = maxSize; }

  // Size of the text at its font size in canvas units; wrapped at `width` when wrapping and
  // `width` is above zero.
  Vec2 PreferredSize(float width = 0) const;
  // The size, in canvas units, best fit would choose in the current box starting from `largest`
  // instead of maxSize; never below minSize.
  int FittedSize(int largest) const;
  // The texture of the last draw (white glyphs), null before the first draw or for empty text.
  const std::shared_ptr<gfx::Texture>& texture() const { return texture_; }

  void Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

  // The rasteriser every text label shares.
  static gfx::TextRasterizer& Rasterizer();

 private:
  gfx::TextStyle Style(float pixelsPerUnit) const;

  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;

  // What the texture was made for, so unchanged frames skip the rasteriser.
  struct RasterKey {
    std::string text;
    std::string fontFile;
    int size = 0;
    Vec2 box;
    float pixelsPerUnit = 0;
    int horizontal = 0;
    bool wrap = false, bestFit = false;
    int minSize = 0;
    float lineSpacing = 0;
    bool operator==(const RasterKey&) const = default;
  };
  RasterKey rasterKey_;
  std::shared_ptr<gfx::Texture> texture_;
  Vec2 blockPixels_{};

  struct MeasureKey {
    std::string text;
    std::string fontFile;
    int size = 0;
    float width = 0;
    bool wrap = false;
    float lineSpacing = 0;
    bool operator==(const MeasureKey&) const = default;
  };
  mutable MeasureKey measureKey_;
  mutable Vec2 measured_{};
  mutable bool measuredValid_ = false;
};

}  // namespace engine::ui
