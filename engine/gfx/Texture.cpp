/*
 * Keeps a texture's pixels on the CPU and tracks which of them changed, so that a copy elsewhere
 * can be refreshed in part. Pixel writes alter only pixels_; the caller then calls Upload(), which
 * starts a new whole version, or Upload(block), which logs the block in the recentChanges_ ring.
 * ChangedSince() joins the logged blocks for a copy that lags behind, and IsOpaque() uses it to
 * rescan just those. Calls that replace the buffer end in ForgetChanges(), so the next version
 * counts as whole however it is uploaded.
 */
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::gfx {
namespace {

int NonNegative(int value) { return value < 0 ? 0 : value; }

}  // namespace

// An empty block adds nothing, not even its position: ChangedSince() starts from an empty block at
// (0, 0), which would otherwise pull that corner into its unions. The blocks (0, 0, 2, 2) and (5,
// 5, 1, 1) give (0, 0, 6, 6), gap included.
PixelBlock PixelBlock::Union(const PixelBlock& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  const int left = std::min(x, other.x);
  const int bottom = std::min(y, other.y);
  const int right = std::max(x + width, other.x + other.width);
  const int top = std::max(y + height, other.y + other.height);
  return {left, bottom, right - left, top - bottom};
}

void Texture::Upload() {
  ++version_;
  // Partial versions can start only after this one, so ChangedSince() of an older version finds
  // version + 1 below this and asks for the whole texture.
  firstPartialVersion_ = version_ + 1;
}

void Texture::Upload(const PixelBlock& block) {
  const int left = std::clamp(block.x, 0, width_);
  const int bottom = std::clamp(block.y, 0, height_);
  // The near edge is the lower limit, so the size never goes negative: at texture width 10, x = -3
  // with width 5 becomes 0 to 2, and x = 12 becomes an empty block at 10.
  const int right = std::clamp(block.x + block.width, left, width_);
  const int top = std::clamp(block.y + block.height, bottom, height_);
  ++version_;
  recentChanges_[version_ % kChangeHistory] = {left, bottom, right - left, top - bottom};
}

std::optional<PixelBlock> Texture::ChangedSince(std::uint64_t version) const {
  if (version > version_) return std::nullopt;
  // Each version after `version` must be a partial one still remembered.
  if (version + 1 < firstPartialVersion_ || version_ - version > kChangeHistory) return std::nullopt;
  // With eight slots and version_ at 12, a copy at 4 needs versions 5 to 12, which fill each slot
  // once; a copy at 3 would need version 4, whose slot 12 has taken. A copy already at version_
  // gets an empty block.
  PixelBlock changed;
  for (std::uint64_t v = version + 1; v <= version_; ++v) changed = changed.Union(recentChanges_[v % kChangeHistory]);
  return changed;
}

bool Texture::IsOpaque() const {
  if (opaqueVersion_ == version_) return opaque_;
  const auto isOpaque = [](const Color32& pixel) { return pixel.a == 255; };
  // An opaque picture that changed in known blocks stays opaque unless those blocks say otherwise.
  const std::optional<PixelBlock> changed = opaque_ && opaqueVersion_ != 0 ? ChangedSince(opaqueVersion_) : std::nullopt;
  if (changed) {
    for (int row = changed->y; row < changed->y + changed->height && opaque_; ++row) {
      const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + changed->x;
      opaque_ = std::all_of(start, start + changed->width, isOpaque);
    }
  } else {
    // Also taken when the last answer was not opaque, since the changed blocks cannot show whether
    // pixels elsewhere still have a lower alpha.
    opaque_ = !Empty() && std::all_of(pixels_.begin(), pixels_.end(), isOpaque);
  }
  opaqueVersion_ = version_;
  return opaque_;
}

// Negative sizes become 0. pixels_ is sized from the members, not the arguments, which works
// because width_ and height_ are declared before it.
Texture::Texture(int width, int height, std::string name)
    : width_(NonNegative(width)),
      height_(NonNegative(height)),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::CreateFilled(int width, int height, Color32 color, std::string name) {
  auto texture = Create(width, height, std::move(name));
  std::fill(texture->pixels_.begin(), texture->pixels_.end(), color);
  texture->Upload();
  return texture;
}

std::shared_ptr<Texture> Texture::Clone() const {
  auto copy = Create(width_, height_, name_);
  copy->pixels_ = pixels_;
  return copy;
}

void Texture::RequireReadable() const {
  if (!readable_) throw TextureAccessError("Texture '" + name_ + "' is not readable");
}

void Texture::RequireBlock(int x, int y, int w, int h, std::size_t count) const {
  RequireReadable();
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    throw TextureAccessError("Block (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
                             ", " + std::to_string(h) + ") is outside texture '" + name_ + "' of " +
                             std::to_string(width_) + " x " + std::to_string(height_));
  }
  if (count != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    throw TextureAccessError("Block of " + std::to_string(w) + " x " + std::to_string(h) + " given " +
                             std::to_string(count) + " pixels for texture '" + name_ + "'");
  }
}

Color32 Texture::GetPixel(int x, int y) const {
  RequireReadable();
  if (Empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
  RequireReadable();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

std::vector<Color32> Texture::GetPixels(int x, int y, int w, int h) const {
  // The count is built to match, so of the block checks only the bounds one can fail; it catches a
  // negative size before the vector is allocated.
  RequireBlock(x, y, w, h, static_cast<std::size_t>(NonNegative(w)) * NonNegative(h));
  std::vector<Color32> block(static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row) {
    const auto source = pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
    std::copy(source, source + w, block.begin() + static_cast<std::ptrdiff_t>(row) * w);
  }
  return block;
}

void Texture::SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels) {
  RequireBlock(x, y, w, h, pixels.size());
  for (int row = 0; row < h; ++row) {
    const auto source = pixels.begin() + static_cast<std::ptrdiff_t>(row) * w;
    std::copy(source, source + w, pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
  }
}

std::span<Color32> Texture::Pixels() {
  RequireReadable();
  return pixels_;
}

std::span<const Color32> Texture::Pixels() const {
  RequireReadable();
  return pixels_;
}

void Texture::Fill(Color32 color) {
  RequireReadable();
  std::fill(pixels_.begin(), pixels_.end(), color);
}

Color Texture::SampleBilinear(float px, float py) const {
  if (Empty()) return Color::Clear();
  const float fx = px - 0.5f;
  const float fy = py - 0.5f;
  const float floorX = std::floor(fx);
  const float floorY = std::floor(fy);
  // The weights come from the unclamped floor. At px = 2.25, fx is 1.75, so pixel 1 counts 25% and
  // pixel 2 75%; at px = 0 both neighbours clamp to pixel 0 and the weight no longer matters.
  const float tx = fx - floorX;
  const float ty = fy - floorY;
  const int x0 = std::clamp(static_cast<int>(floorX), 0, width_ - 1);
  const int x1 = std::clamp(static_cast<int>(floorX) + 1, 0, width_ - 1);
  const int y0 = std::clamp(static_cast<int>(floorY), 0, height_ - 1);
  const int y1 = std::clamp(static_cast<int>(floorY) + 1, 0, height_ - 1);
  auto at = [this](int x, int y) { return Color::FromColor32(pixels_[static_cast<std::size_t>(y) * width_ + x]); };
  const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x1, y0), tx);
  const Color top = Color::LerpUnclamped(at(x0, y1), at(x1, y1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

void Texture::Resize(int width, int height) {
  width = NonNegative(width);
  height = NonNegative(height);
  if (width == width_ && height == height_) return;
  std::vector<Color32> scaled(static_cast<std::size_t>(width) * height);
  if (!Empty()) {
    // Map pixel centres so the first and last pixels of each axis land on the old ones.
    auto sourceCentre = [](int index, int newSize, int oldSize) {
      // A single pixel samples the middle, as newSize - 1 would divide by zero below. Going from 5
      // pixels to 3 reads centres 0.5, 2.5 and 4.5.
      if (newSize == 1) return oldSize / 2.0f;
      return static_cast<float>(index) * static_cast<float>(oldSize - 1) / static_cast<float>(newSize - 1) + 0.5f;
    };
    for (int y = 0; y < height; ++y) {
      const float py = sourceCentre(y, height, height_);
      for (int x = 0; x < width; ++x) {
        scaled[static_cast<std::size_t>(y) * width + x] = SampleBilinear(sourceCentre(x, width, width_), py).ToColor32();
      }
    }
  }
  // Only now may the size change: SampleBilinear() reads the old width_, height_ and pixels_
  // throughout the loop.
  width_ = width;
  height_ = height;
  pixels_ = std::move(scaled);
  ForgetChanges();
}

void Texture::Reinitialize(int width, int height) {
  width_ = NonNegative(width);
  height_ = NonNegative(height);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
  ForgetChanges();
}

void Texture::CopyPixelsFrom(const Texture& source) {
  width_ = source.width_;
  height_ = source.height_;
  pixels_ = source.pixels_;
  ForgetChanges();
}

}  // namespace engine::gfx
