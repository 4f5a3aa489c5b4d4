#pragma once

#include "engine/gfx/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::gfx {

// Picture effects done on the CPU: pixelation into a grid of flat cells and an alpha mask.
// The processed picture is recomputed only when a parameter, the source or the mask changes
// (a texture changes when it is uploaded); a mask uploaded as a block recomputes that block only.
class Material {
 public:
  explicit Material(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // Cells across and down; each cell takes the colour at its centre. A count <= 0 or at least
  // the picture's size on that axis leaves the axis sharp.
  void SetPixelCells(int across, int down);
  int PixelCellsAcross() const { return cellsAcross_; }
  int PixelCellsDown() const { return cellsDown_; }
  // The pixel cells as the material's named float parameters, "_PixelCountU" (across) and
  // "_PixelCountV" (down), rounded to whole cells. Any other name is no parameter of this material:
  // it is logged and ignored.
  void SetFloat(std::string_view parameter, float value);

  // The picture's alpha is multiplied by the mask's, the mask stretched over the picture. Null: no mask.
  void SetAlphaMask(std::shared_ptr<Texture> mask);
  const std::shared_ptr<Texture>& AlphaMask() const { return mask_; }

  // The picture to draw for this source: the source itself when no effect applies.
  std::shared_ptr<Texture> Apply(const std::shared_ptr<Texture>& source);

 private:
  bool Pixelates(const Texture& source) const;
  bool IsUpToDate(const std::shared_ptr<Texture>& source) const;
  // The block of the mask uploaded since the last Apply, when nothing else changed and the output
  // can be patched in place; nothing when the whole picture must be recomputed.
  std::optional<PixelBlock> MaskChangeOnly(const std::shared_ptr<Texture>& source) const;
  void Recompute(const Texture& source);
  void RecomputeBlock(const Texture& source, const PixelBlock& block);

  std::string name_;
  int cellsAcross_ = 0;
  int cellsDown_ = 0;
  std::shared_ptr<Texture> mask_;

  bool parametersChanged_ = true;
  std::weak_ptr<Texture> lastSource_;
  std::uint64_t lastSourceVersion_ = 0;
  std::uint64_t lastMaskVersion_ = 0;
  std::shared_ptr<Texture> output_;
};

}  // namespace engine::gfx
