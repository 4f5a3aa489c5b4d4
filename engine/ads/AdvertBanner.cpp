/*
 * Shows the banner as one pressable strip with an icon, two lines of text and an action button.
 * Open() stores the settings, builds the children once and lays them out. After that LateUpdate()
 * calls Layout() every frame, which returns at once unless the screen's scale or the canvas width
 * has changed. All sizes derive from the strip's height, so the banner keeps its proportions.
 */
#include "engine/ads/AdvertBanner.h"

#include <algorithm>
#include <utility>

#include "engine/ads/AdvertArt.h"
#include "engine/ads/AdvertWidgets.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

using widgets::AddImage;
using widgets::AddText;
using widgets::FontSize;
using widgets::FitPillSprite;
using widgets::Child;
using widgets::Place;
namespace colors = advert_colors;

// Above the game's canvases, below a full-screen advert.
constexpr int kBannerSortingOrder = 29000;

}  // namespace

AdvertBanner* AdvertBanner::Open(int heightPixels, BannerPosition position, const AdvertArt& art,
                                 std::function<void()> clicked) {
  Object* root = widgets::CreateRoot("AdvertBanner", kBannerSortingOrder);
  auto* banner = root->AddComponent<AdvertBanner>();
  // At least one pixel, so the sizes derived from the height never become zero or negative.
  banner->heightPixels_ = std::max(1, heightPixels);
  banner->position_ = position;
  banner->clicked_ = std::move(clicked);
  banner->Build(art);
  banner->Layout();
  return banner;
}

void AdvertBanner::Build(const AdvertArt& art) {
  Object* strip = Child(object(), "Strip", {0, 0}, {1, 0}, {0.5f, 0});
  AddImage(strip, art.bannerBack, gfx::Color::White(), true);
  auto* button = strip->AddComponent<ui::Button>();
  button->SetColors({{1, 1, 1, 1}, {0.85f, 0.85f, 0.85f, 1}, {1, 1, 1, 1}, 1});
  // The callback is tested at each press, so Detach() can silence the banner while the button
  // stays in place.
  button->onClick().AddListener([this] {
    if (clicked_) clicked_();
  });
  AddImage(Child(strip, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}), art.icon, gfx::Color::White());
  AddText(Child(strip, "Title", {0, 0.5f}, {1, 0.5f}, {0, 0}), "Your advert here", true, gfx::Color::White(),
          ui::TextAnchor::LowerLeft);
  AddText(Child(strip, "Label", {0, 0.5f}, {1, 0.5f}, {0, 1}), "Advertisement", false, colors::kSoftWhite,
          ui::TextAnchor::UpperLeft);
  Object* action = Child(strip, "Action", {1, 0.5f}, {1, 0.5f}, {1, 0.5f});
  AddImage(action, art.pill, colors::kAccent);
  AddText(action, "Open", true, gfx::Color::White(), ui::TextAnchor::MiddleCenter);
}

void AdvertBanner::SetPosition(BannerPosition position) {
  position_ = position;
  // No real scale is 0, so this makes Layout() run in full although the screen is unchanged.
  laidOutScale_ = 0;
  Layout();
}

void AdvertBanner::LateUpdate() { Layout(); }

void AdvertBanner::Layout() {
  const float scale = ui::Screen::Scale();
  const float width = ui::Screen::CanvasSize().x;
  if (scale == laidOutScale_ && width == laidOutWidth_) return;
  laidOutScale_ = scale;
  laidOutWidth_ = width;

  // From screen pixels to canvas units: 100 pixels at scale 2 are 50 units, which show as 100
  // pixels again.
  const float h = static_cast<float>(heightPixels_) / scale;
  const float edge = position_ == BannerPosition::TopCenter ? 1.0f : 0.0f;
  Object* strip = object()->Find("Strip");
  // Anchors and pivot sit on the same edge, so the strip grows inwards from it. The anchors span
  // the width, so the 0 in the size below adds nothing to it.
  strip->rect().SetAnchors({0, edge}, {1, edge});
  strip->rect().SetPivot({0.5f, edge});
  Place(strip, {0, 0}, {0, h});

  const float pad = 0.16f * h, iconSize = h - 2 * pad;
  Place(strip->Find("Icon"), {pad, 0}, {iconSize, iconSize});
  Object* action = strip->Find("Action");
  auto* actionText = action->GetComponent<ui::Text>();
  // The font size comes before PreferredSize(), because the button's width is measured from the
  // text.
  actionText->SetFontSize(FontSize(0.26f * h));
  const float actionHeight = 0.54f * h, actionWidth = actionText->PreferredSize().x + 1.1f * h;
  Place(action, {-2 * pad, 0}, {actionWidth, actionHeight});
  FitPillSprite(action->GetComponent<ui::Image>(), actionHeight);
  // The two lines share the room between the icon and the button, meeting at the middle; a
  // narrow screen shrinks them to fit.
  const float textLeft = pad + iconSize + 1.4f * pad, textRight = actionWidth + 3.4f * pad;
  const float room = width - textLeft - textRight;
  for (auto [line, size] : {std::pair{"Title", 0.30f}, std::pair{"Label", 0.21f}}) {
    Object* part = strip->Find(line);
    // The line spans the strip, so its width is given as what to take off: the room for the icon
    // and for the button.
    Place(part, {textLeft, 0}, {-(textLeft + textRight), 0.36f * h});
    auto* text = part->GetComponent<ui::Text>();
    text->SetFontSize(FontSize(size * h));
    const float wide = text->PreferredSize().x;
    if (wide > room && room > 0) text->SetFontSize(FontSize(size * h * room / wide));
  }
}

void AdvertBanner::Remove() {
  // Detached first, so no press is reported once removal has begun.
  Detach();
  World::Current().Destroy(object());
}

}  // namespace engine::ads
