#pragma once

#include <functional>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"

namespace engine::ads {

struct AdvertArt;

// A banner on screen: the root "AdvertBanner" of the persistent scene, above every scene but below
// a full-screen advert. Its child "Strip" spans the viewport's width at the top or bottom edge,
// exactly the asked number of screen pixels high, whatever the screen; a press on it is a click.
class AdvertBanner : public Component {
  ENGINE_COMPONENT("AdvertBanner")
 public:
  static AdvertBanner* Open(int heightPixels, BannerPosition position, const AdvertArt& art,
                            std::function<void()> clicked);

  void SetPosition(BannerPosition position);
  // From now on a press reports nothing (its network is going away).
  void Detach() { clicked_ = nullptr; }
  void Remove();

 protected:
  void LateUpdate() override;

 private:
  void Build(const AdvertArt& art);
  // Places the strip for the screen's scale; cheap when nothing changed.
  void Layout();

  int heightPixels_ = 0;
  BannerPosition position_ = BannerPosition::BottomCenter;
  std::function<void()> clicked_;
  float laidOutScale_ = 0;
  float laidOutWidth_ = 0;
};

}  // namespace engine::ads
