#pragma once

#include <memory>

#include "engine/gfx/Color.h"
#include "engine/gfx/Sprite.h"

namespace engine::ads {

// The test network's pictures, drawn in code once: the creative of the full-screen advert, the
// banner's icon and background, and the shapes of its buttons. White shapes take the colour of
// the image that shows them.
struct AdvertArt {
  std::shared_ptr<gfx::Sprite> creative;    // the full-screen advert's picture, 4:5
  std::shared_ptr<gfx::Sprite> backdrop;    // a dark vertical gradient behind it
  std::shared_ptr<gfx::Sprite> bannerBack;  // a horizontal gradient for the banner strip
  std::shared_ptr<gfx::Sprite> icon;        // a rounded square with the creative's motif
  std::shared_ptr<gfx::Sprite> pill;        // white, fully rounded ends: 9-sliced, 32-pixel borders
  std::shared_ptr<gfx::Sprite> disc;        // white circle
  std::shared_ptr<gfx::Sprite> cross;       // white ×

  static AdvertArt Draw();
};

// The colours the advert's texts and buttons share with its pictures.
namespace advert_colors {
inline constexpr gfx::Color kInk{0.12f, 0.08f, 0.30f};        // deep violet, text on white
inline constexpr gfx::Color kAccent{1.0f, 0.48f, 0.35f};      // coral
inline constexpr gfx::Color kSoftWhite{1, 1, 1, 0.82f};
inline constexpr gfx::Color kBadge{0, 0, 0, 0.45f};           // small dark pills over pictures
}  // namespace advert_colors

}  // namespace engine::ads
