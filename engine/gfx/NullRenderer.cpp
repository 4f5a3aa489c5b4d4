/*
 * Counts the texture copies and uploads a renderer would make, without any GPU work. Draw attaches
 * a binding to a texture it has no copy for, compares versions and adds to the shared stats; the
 * binding's destructor counts the release. ReadPixels returns a picture filled with the last clear
 * colour.
 */
#include "engine/gfx/NullRenderer.h"

#include <optional>

namespace engine::gfx {
namespace {

class NullBinding final : public TextureBinding {
 public:
  NullBinding(std::weak_ptr<int> owner, std::shared_ptr<RenderStats> stats)
      : owner_(std::move(owner)), stats_(std::move(stats)) {
    ++stats_->texturesCreated;
  }
  ~NullBinding() override { ++stats_->texturesReleased; }

  bool IsOwnedBy(const std::shared_ptr<int>& owner) const { return owner_.lock() == owner; }

 private:
  std::weak_ptr<int> owner_;
  std::shared_ptr<RenderStats> stats_;
};

}  // namespace

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {}

std::shared_ptr<Texture> NullRenderer::ReadPixels() {
  return Texture::CreateFilled(width_, height_, clearColor_.ToColor32(), "Screen");
}

void NullRenderer::Draw(const Texture* texture, const Rect&, const Quad&, Color) {
  if (texture == nullptr) return;
  auto* binding = dynamic_cast<NullBinding*>(texture->Binding());
  if (binding == nullptr || !binding->IsOwnedBy(owner_)) {
    texture->SetBinding(std::make_unique<NullBinding>(owner_, stats_));
    binding = static_cast<NullBinding*>(texture->Binding());
  }
  if (binding->uploadedVersion == texture->Version()) return;
  // Asked before uploadedVersion moves on, since the answer is relative to the old version. No
  // value means the whole picture is counted; a changed block of 4 x 3 adds 12 pixels and one
  // partial upload.
  const std::optional<PixelBlock> changed = texture->ChangedSince(binding->uploadedVersion);
  binding->uploadedVersion = texture->Version();
  if (changed && changed->Empty()) return;
  ++stats_->textureUploads;
  if (changed) ++stats_->partialUploads;
  const PixelBlock sent = changed ? *changed : PixelBlock{0, 0, texture->Width(), texture->Height()};
  stats_->uploadedPixels += static_cast<std::uint64_t>(sent.width) * static_cast<std::uint64_t>(sent.height);
}

}  // namespace engine::gfx
