/*
 * Applies pixelation and an alpha mask to a source texture and caches the result in one output
 * texture. Apply picks the cheapest route: hand back the source when no effect applies, hand back
 * the cached output when nothing changed, patch the block of the mask that changed, or recompute
 * everything. The choice rests on texture version numbers and a flag that the setters raise. The
 * output is reused for every source, so its pixels hold only until a later Apply recomputes them.
 */
#include "engine/gfx/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gfx {
namespace {

bool AxisPixelates(int cells, int size) { return cells > 0 && cells < size; }

// The source pixel index at the centre of the cell that holds pixel `index`.
int CellCentre(int index, int cells, int size) {
  // With 3 cells over 10 pixels, index 4 lies in cell 4 * 3 / 10 = 1, whose centre is 3 * 10 / 6 =
  // 5; pixels 4 to 6 therefore all read pixel 5. The 64-bit products keep large sizes from
  // overflowing.
  const int cell = static_cast<int>(static_cast<long long>(index) * cells / size);
  const int centre = static_cast<int>((2LL * cell + 1) * size / (2LL * cells));
  return std::min(centre, size - 1);
}

// The cell-centre index of each index in [begin, end); an axis that does not pixelate maps to itself.
std::vector<int> CentreTable(int cells, int size, int begin, int end) {
  std::vector<int> table(static_cast<std::size_t>(end - begin));
  // Entries are stored relative to `begin`, so readers must subtract the block's origin.
  for (int i = begin; i < end; ++i) table[i - begin] = AxisPixelates(cells, size) ? CellCentre(i, cells, size) : i;
  return table;
}

std::uint8_t MultiplyAlpha(std::uint8_t alpha, float mask) {
  // Adding 0.5 before the cast rounds to nearest: 151 * 0.5 = 75.5 becomes 76.
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(alpha * mask + 0.5f), 0, 255));
}

}  // namespace

void Material::SetPixelCells(int across, int down) {
  // Setting the same values again keeps the cached output valid.
  if (across == cellsAcross_ && down == cellsDown_) return;
  cellsAcross_ = across;
  cellsDown_ = down;
  parametersChanged_ = true;
}

void Material::SetFloat(std::string_view parameter, float value) {
  // Rounding instead of truncating keeps a value such as 31.9999 at 32 cells.
  const int cells = static_cast<int>(std::lround(value));
  if (parameter == "_PixelCountU") {
    SetPixelCells(cells, cellsDown_);
  } else if (parameter == "_PixelCountV") {
    SetPixelCells(cellsAcross_, cells);
  } else {
    log::Warning("Material " + name_ + " has no float parameter " + std::string(parameter));
  }
}

void Material::SetAlphaMask(std::shared_ptr<Texture> mask) {
  if (mask == mask_) return;
  mask_ = std::move(mask);
  parametersChanged_ = true;
}

bool Material::Pixelates(const Texture& source) const {
  return AxisPixelates(cellsAcross_, source.Width()) || AxisPixelates(cellsDown_, source.Height());
}

bool Material::IsUpToDate(const std::shared_ptr<Texture>& source) const {
  // The source is held weakly, so the cache does not keep it alive. Once it is destroyed, lock()
  // gives null, which cannot match a new texture.
  return !parametersChanged_ && lastSource_.lock() == source && lastSourceVersion_ == source->Version() &&
         (!mask_ || lastMaskVersion_ == mask_->Version());
}

std::optional<PixelBlock> Material::MaskChangeOnly(const std::shared_ptr<Texture>& source) const {
  if (parametersChanged_ || lastSource_.lock() != source || lastSourceVersion_ != source->Version()) return std::nullopt;
  if (!output_ || output_->Width() != source->Width() || output_->Height() != source->Height()) return std::nullopt;
  // A changed block is in mask pixels. It names the same pixels of the picture only when both have
  // the same size.
  if (!mask_ || mask_->Width() != source->Width() || mask_->Height() != source->Height()) return std::nullopt;
  return mask_->ChangedSince(lastMaskVersion_);
}

std::shared_ptr<Texture> Material::Apply(const std::shared_ptr<Texture>& source) {
  if (!source || source->Empty()) return source;
  // An empty mask counts as no mask. Returning here leaves the cache state untouched, so a pending
  // parameter change is still seen by a later call.
  if (!Pixelates(*source) && (!mask_ || mask_->Empty())) return source;
  if (IsUpToDate(source) && output_) return output_;
  if (const std::optional<PixelBlock> changed = MaskChangeOnly(source)) {
    if (!changed->Empty()) {
      RecomputeBlock(*source, *changed);
      // Uploaded after the pixels are written, and only for the block that was rewritten.
      output_->Upload(*changed);
    }
  } else {
    Recompute(*source);
    parametersChanged_ = false;
    lastSource_ = source;
    lastSourceVersion_ = source->Version();
  }
  // Recorded on both routes, so the next call asks only for mask changes made after this one.
  lastMaskVersion_ = mask_ ? mask_->Version() : 0;
  return output_;
}

void Material::Recompute(const Texture& source) {
  const int width = source.Width();
  const int height = source.Height();
  if (!output_) output_ = Texture::Create(width, height, source.Name() + " (" + name_ + ")");
  // Resizes the existing texture instead of replacing it, so holders of the output keep a valid
  // pointer.
  if (output_->Width() != width || output_->Height() != height) output_->Reinitialize(width, height);
  RecomputeBlock(source, {0, 0, width, height});
  output_->Upload();
}

// Each output pixel depends only on its own mask pixel and its cell-centre source pixel, so any
// block can be recomputed on its own and match the whole picture.
void Material::RecomputeBlock(const Texture& source, const PixelBlock& block) {
  const int width = source.Width();
  const int height = source.Height();
  // The source index depends on the column and row separately, so two small tables replace a
  // division for each pixel.
  const std::vector<int> columns = CentreTable(cellsAcross_, width, block.x, block.x + block.width);
  const std::vector<int> rows = CentreTable(cellsDown_, height, block.y, block.y + block.height);
  const auto sourcePixels = source.RawPixels();
  const auto outputPixels = output_->Pixels();
  const bool masked = mask_ && !mask_->Empty();
  // The usual mask has the picture's size: read it directly instead of sampling.
  const bool maskMatches = masked && mask_->Width() == width && mask_->Height() == height;
  const auto maskPixels = masked ? mask_->RawPixels() : std::span<const Color32>{};
  const float maskScaleX = masked ? static_cast<float>(mask_->Width()) / width : 0;
  const float maskScaleY = masked ? static_cast<float>(mask_->Height()) / height : 0;

  for (int y = block.y; y < block.y + block.height; ++y) {
    const std::size_t sourceRow = static_cast<std::size_t>(rows[y - block.y]) * width;
    for (int x = block.x; x < block.x + block.width; ++x) {
      Color32 pixel = sourcePixels[sourceRow + columns[x - block.x]];
      if (maskMatches) {
        // Adding 127 rounds the integer division to nearest: 150 * 3 = 450 gives 577 / 255 = 2,
        // where plain division would give 1.
        pixel.a = static_cast<std::uint8_t>((pixel.a * maskPixels[static_cast<std::size_t>(y) * width + x].a + 127) / 255);
      } else if (masked) {
        // The half addresses the pixel's centre before scaling to mask pixels: for a mask half as
        // wide as the picture, x = 3 samples at 3.5 * 0.5 = 1.75.
        const float maskAlpha = mask_->SampleBilinear((x + 0.5f) * maskScaleX, (y + 0.5f) * maskScaleY).a;
        pixel.a = MultiplyAlpha(pixel.a, maskAlpha);
      }
      outputPixels[static_cast<std::size_t>(y) * width + x] = pixel;
    }
  }
}

}  // namespace engine::gfx
