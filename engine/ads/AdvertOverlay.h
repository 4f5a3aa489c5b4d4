#pragma once

#include <functional>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine::ads {

struct AdvertArt;

// A full-screen advert on screen: the root "AdvertOverlay" of the persistent scene, drawn above
// every scene. Its scrim takes every touch and it captures the keys while it is up. Children:
// "Picture" (the creative; a press is a click on the advert), "Label" ("Advertisement"),
// "Countdown" (whole seconds left; the reward's state on rewarded adverts) and "Close". The
// countdown runs on real time, so it goes on while the game is paused.
class AdvertOverlay : public Component {
  ENGINE_COMPONENT("AdvertOverlay")
 public:
  struct Callbacks {
    std::function<void()> clicked;
    // Runs once, as the overlay goes away.
    std::function<void(ShowCompletion)> closed;
  };

  // Builds the overlay in the current world.
  static AdvertOverlay* Open(PlacementKind kind, double countdownSeconds, const AdvertArt& art, Callbacks callbacks);

  // From now on nothing is reported (its network is going away).
  void Detach() { callbacks_ = {}; }
  // Takes it off the screen at once, reporting nothing.
  void Remove();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build(const AdvertArt& art);
  void Close();
  void ShowTimeLeft();
  // Places everything for the canvas size; cheap when the size did not change.
  void Layout();

  PlacementKind kind_ = PlacementKind::Interstitial;
  double countdownSeconds_ = 0;
  double openedAt_ = 0;
  bool countdownDone_ = false;
  Callbacks callbacks_;
  Vec2 laidOutFor_{};
  Ref<ui::Button> close_;
  Ref<ui::Image> closeIcon_;
  Ref<ui::Text> countdown_;
};

}  // namespace engine::ads
