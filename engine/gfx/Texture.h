#pragma once

#include "engine/gfx/Color.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::gfx {

// Raised by pixel access on a texture that is not readable or by a block outside the texture.
class TextureAccessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A rectangle of whole pixels, (x, y) its bottom-left pixel.
struct PixelBlock {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  // The smallest block holding both.
  PixelBlock Union(const PixelBlock& other) const;
  bool operator==(const PixelBlock&) const = default;
};

// The GPU-side copy of a texture, made by one renderer. The texture owns it, so the copy is
// released the moment the texture dies; the renderer compares versions to re-upload lazily.
class TextureBinding {
 public:
  virtual ~TextureBinding() = default;
  std::uint64_t uploadedVersion = 0;
};

// CPU pixels in RGBA8. Pixel (0, 0) is the bottom-left corner and rows are stored from the
// bottom up, so block reads and whole-buffer spans both go row by row from the bottom.
// Pixel writes reach the screen only after Upload(), which bumps Version().
class Texture {
 public:
  Texture(int width, int height, std::string name = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  // Filled with one colour and uploaded.
  static std::shared_ptr<Texture> CreateFilled(int width, int height, Color32 color, std::string name = {});
  // A readable copy of the pixels (ignores the readable flag: the pixels live on the CPU side).
  std::shared_ptr<Texture> Clone() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool IsReadable() const { return readable_; }
  void SetReadable(bool readable) { readable_ = readable; }

  // Out-of-range coordinates are clamped to the edge.
  Color32 GetPixel(int x, int y) const;
  // Out-of-range coordinates are ignored.
  void SetPixel(int x, int y, Color32 color);
  // The block (x, y, w, h), row by row from its bottom row. Throws TextureAccessError when the
  // block leaves the texture.
  std::vector<Color32> GetPixels(int x, int y, int w, int h) const;
  void SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels);
  std::span<Color32> Pixels();
  std::span<const Color32> Pixels() const;
  void Fill(Color32 color);

  // The pixels whatever the readable flag says, for renderers, codecs and effects.
  std::span<const Color32> RawPixels() const { return pixels_; }

  // Bilinear sample at continuous pixel coordinates (pixel centres at i + 0.5), clamped at the edges.
  Color SampleBilinear(float px, float py) const;
  // Scales the picture bilinearly so that corner pixels stay where they are.
  void Resize(int width, int height);
  // New size, every pixel transparent black.
  void Reinitialize(int width, int height);
  // Takes the other texture's size and pixels.
  void CopyPixelsFrom(const Texture& source);

  // Marks the pixels for the GPU; renderers re-upload before the next draw.
  void Upload();
  // Marks only `block` as changed since the last version, so a copy that has the last version can
  // refresh just that block. The block is clipped to the texture.
  void Upload(const PixelBlock& block);
  std::uint64_t Version() const { return version_; }
  // Where the pixels changed after `version`, when only known blocks changed since (the union of
  // them); nothing when the whole texture must be taken again.
  std::optional<PixelBlock> ChangedSince(std::uint64_t version) const;
  // Every pixel of the uploaded version has alpha 255 (an empty texture is not opaque), so it may be
  // drawn without blending. Worked out once per version, on first use.
  bool IsOpaque() const;

  // For renderers only.
  TextureBinding* Binding() const { return binding_.get(); }
  void SetBinding(std::unique_ptr<TextureBinding> binding) const { binding_ = std::move(binding); }

 private:
  void RequireReadable() const;
  void RequireBlock(int x, int y, int w, int h, std::size_t count) const;
  // Every pixel (or the size) changed: the next version counts as a whole new picture, even when
  // it is uploaded as a block.
  void ForgetChanges() {
    firstPartialVersion_ = version_ + 2;
    opaqueVersion_ = 0;
  }

  int width_ = 0;
  int height_ = 0;
  std::string name_;
  bool readable_ = true;
  std::uint64_t version_ = 1;
  // The blocks of the latest partial uploads; entry i belongs to version i modulo the size. Versions
  // from firstPartialVersion_ on were all partial.
  static constexpr std::size_t kChangeHistory = 8;
  std::array<PixelBlock, kChangeHistory> recentChanges_{};
  std::uint64_t firstPartialVersion_ = 2;
  std::vector<Color32> pixels_;
  mutable std::uint64_t opaqueVersion_ = 0;  // the version opaque_ belongs to; 0: not worked out yet
  mutable bool opaque_ = false;
  mutable std::unique_ptr<TextureBinding> binding_;
};

}  // namespace engine::gfx
