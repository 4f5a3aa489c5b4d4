/*
 * Runs the full-screen advert: picture, countdown and close button, over a backdrop. Open() builds
 * the objects, and Update() then refreshes the countdown and the layout each frame. The countdown
 * decides two things: when an interstitial can be closed, and whether a rewarded advert counts as
 * watched. Closing ends in Close(), which reports the outcome, while Remove() takes the advert
 * away without reporting one. The overlay holds the keyboard from Open() until it is destroyed.
 */
#include "engine/ads/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/AdvertArt.h"
#include "engine/ads/AdvertWidgets.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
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

// Above every canvas a game is likely to use, and above the banner.
constexpr int kOverlaySortingOrder = 30000;
// Real frame times are floats: the last frame of a countdown must count as its end.
constexpr double kCountdownSlack = 1e-6;

// A pill of `height` around its own text.
void FitPill(Object* object, Vec2 position, float height, float padding) {
  // The object needs both a text and an image, and its font size must be set before, since the
  // width is measured from the text.
  auto* text = object->GetComponent<ui::Text>();
  Place(object, position, {text->PreferredSize().x + 2 * padding, height});
  FitPillSprite(object->GetComponent<ui::Image>(), height);
}

}  // namespace

AdvertOverlay* AdvertOverlay::Open(PlacementKind kind, double countdownSeconds, const AdvertArt& art,
                                   Callbacks callbacks) {
  Object* root = widgets::CreateRoot("AdvertOverlay", kOverlaySortingOrder);
  auto* overlay = root->AddComponent<AdvertOverlay>();
  // Set before Build(), which reads the kind to choose what starts enabled.
  overlay->kind_ = kind;
  overlay->countdownSeconds_ = countdownSeconds;
  // Unscaled time keeps the countdown running when the game's time scale is slowed or set to zero.
  overlay->openedAt_ = Time::unscaledTime;
  overlay->callbacks_ = std::move(callbacks);
  overlay->Build(art);
  overlay->ShowTimeLeft();
  // Comes after ShowTimeLeft(), because the countdown's pill is fitted to its text.
  overlay->Layout();
  Input::CaptureKeys(overlay);
  return overlay;
}

void AdvertOverlay::Build(const AdvertArt& art) {
  Object* root = object();
  Object* scrim = Child(root, "Scrim", {0, 0}, {1, 1}, {0.5f, 0.5f});
  Place(scrim, {0, 0}, {0, 0});
  AddImage(scrim, art.backdrop, gfx::Color::White(), true);

  Object* picture = Child(root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  AddImage(picture, art.creative, gfx::Color::White(), true);
  auto* pictureButton = picture->AddComponent<ui::Button>();
  pictureButton->SetColors({{1, 1, 1, 1}, {0.86f, 0.86f, 0.86f, 1}, {1, 1, 1, 1}, 1});
  pictureButton->onClick().AddListener([this] {
    if (callbacks_.clicked) callbacks_.clicked();
  });
  AddText(Child(picture, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}), "Your advert here", true,
          gfx::Color::White(), ui::TextAnchor::MiddleCenter);
  AddText(Child(picture, "Subtitle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}), "A test advert from the built-in network",
          false, colors::kSoftWhite, ui::TextAnchor::MiddleCenter);
  Object* action = Child(picture, "Action", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
  AddImage(action, art.pill, gfx::Color::White());
  AddText(action, "Learn more", true, colors::kInk, ui::TextAnchor::MiddleCenter);

  Object* label = Child(root, "Label", {0, 1}, {0, 1}, {0, 1});
  AddImage(label, art.pill, colors::kBadge);
  AddText(label, "Advertisement", false, colors::kSoftWhite, ui::TextAnchor::MiddleCenter);

  Object* close = Child(root, "Close", {1, 1}, {1, 1}, {1, 1});
  AddImage(close, art.disc, gfx::Color::White().WithAlpha(0.18f), true);
  auto* closeButton = close->AddComponent<ui::Button>();
  closeButton->SetColors({{1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 1}, {0.7f, 0.7f, 0.7f, 0.6f}, 1});
  // A rewarded advert can be closed from the start; an interstitial's button is enabled by
  // ShowTimeLeft() when the countdown ends.
  closeButton->SetInteractable(kind_ == PlacementKind::Rewarded);
  closeButton->onClick().AddListener([this] { Close(); });
  close_ = Ref<ui::Button>(closeButton);
  Object* icon = Child(close, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f});
  Place(icon, {0, 0}, {0, 0});
  closeIcon_ = Ref<ui::Image>(AddImage(icon, art.cross, gfx::Color::White()));

  Object* countdown = Child(root, "Countdown", {1, 1}, {1, 1}, {1, 1});
  ui::Image* countdownBack = AddImage(countdown, art.pill, colors::kBadge);
  countdown_ = Ref<ui::Text>(AddText(countdown, "", true, gfx::Color::White(), ui::TextAnchor::MiddleCenter));
  // An interstitial shows its seconds on the close button until it may be closed.
  countdownBack->SetEnabled(kind_ == PlacementKind::Rewarded);
  closeIcon_->SetEnabled(kind_ == PlacementKind::Rewarded);
}

void AdvertOverlay::Update() {
  // Goes before the escape key, so on the frame the countdown ends the button is already enabled
  // when the key reaches it. Escape presses the button instead of calling Close() itself.
  ShowTimeLeft();
  Layout();
  if (close_ && Input::CapturedKeyDown("escape")) close_->Press();
}

void AdvertOverlay::ShowTimeLeft() {
  // Once done, the countdown is never evaluated again, so the final state stays.
  if (countdownDone_ || !countdown_) return;
  // With a countdown of 5 opened at 100, time 102.3 leaves 2.7, shown as 3. The slack is also
  // taken off before rounding up, so a hair over 3 shows 3 and not 4.
  const double left = countdownSeconds_ - (Time::unscaledTime - openedAt_);
  countdownDone_ = left <= kCountdownSlack;
  // Clamped so an absurdly long countdown still converts to a number.
  const std::string seconds = std::to_string(static_cast<long>(std::ceil(std::clamp(left - kCountdownSlack, 0.0, 1e9))));
  // The number gives way to the cross in the same place, and only now does the button take
  // presses.
  if (kind_ == PlacementKind::Interstitial && countdownDone_) {
    countdown_->object()->SetActive(false);
    closeIcon_->SetEnabled(true);
    close_->SetInteractable(true);
    return;
  }
  std::string shown = kind_ == PlacementKind::Interstitial ? seconds
                      : countdownDone_                     ? "Reward earned"
                                                           : "Reward in " + seconds + " s";
  // The text changes about once a second, so on most frames this saves both the new text and the
  // layout.
  if (shown == countdown_->text()) return;
  countdown_->SetText(std::move(shown));
  // An empty size matches no real canvas, so the next Layout() does its full work; Update() calls
  // it straight after.
  laidOutFor_ = {};  // the countdown's pill follows its text
}

void AdvertOverlay::Layout() {
  const Vec2 canvas = ui::Screen::CanvasSize();
  if (canvas == laidOutFor_) return;
  laidOutFor_ = canvas;
  // One unit: a hundredth of the width of a 9:16 screen that fits the canvas.
  const float u = std::min(canvas.x, canvas.y * 9 / 16) / 100;
  const float margin = 5 * u, closeSize = 11 * u, pillHeight = 6.4f * u;
  // Measured down from the top edge, hence negative. With u = 10 the margin is 50 and the button
  // 110, so the centre is at -105, and a pill 64 high starts at -73 to be centred on the same row.
  const float rowCentre = -(margin + closeSize / 2);

  Object* root = object();
  Place(root->Find("Close"), {-margin, -margin}, {closeSize, closeSize});
  Object* label = root->Find("Label");
  label->GetComponent<ui::Text>()->SetFontSize(FontSize(3.4f * u));
  FitPill(label, {margin, rowCentre + pillHeight / 2}, pillHeight, 2.4f * u);

  if (Object* countdown = countdown_ ? countdown_->object() : nullptr) {
    if (kind_ == PlacementKind::Rewarded) {
      countdown_->SetFontSize(FontSize(3.4f * u));
      FitPill(countdown, {-(margin + closeSize + 2.5f * u), rowCentre + pillHeight / 2}, pillHeight, 3 * u);
    } else {
      // The same box as the close button, so the seconds stand where the cross will appear.
      countdown_->SetFontSize(FontSize(4.8f * u));
      Place(countdown, {-margin, -margin}, {closeSize, closeSize});
    }
  }

  // The card fills the room between the top row and the bottom margin, at 4:5.
  const float top = margin + closeSize + 4 * u, bottom = margin + 4 * u;
  // The tighter of width and height wins. A 1080 x 1920 canvas has u = 10.8, top 216 and bottom
  // 97.2: the height would allow 1285, the sides 972, so the card is 972 x 1215.
  const float width = std::min(canvas.x - 2 * margin, (canvas.y - top - bottom) * 0.8f);
  const float height = width * 1.25f;
  Object* picture = root->Find("Picture");
  // The top row takes more room than the bottom margin, so the card's centre moves down by half
  // the difference, 59.4 in that example.
  Place(picture, {0, (bottom - top) / 2}, {width, height});
  auto inCard = [&](const char* path, float fromBottom, Vec2 size, float fontSize) {
    Object* part = picture->Find(path);
    // The parts are anchored at the card's centre, so a share counted from the bottom edge starts
    // at minus half the height.
    Place(part, {0, -height / 2 + fromBottom * height}, size);
    part->GetComponent<ui::Text>()->SetFontSize(FontSize(fontSize));
  };
  inCard("Title", 0.285f, {0.92f * width, 0.14f * width}, 0.092f * width);
  inCard("Subtitle", 0.205f, {0.92f * width, 0.07f * width}, 0.040f * width);
  inCard("Action", 0.095f, {0.46f * width, 0.115f * width}, 0.045f * width);
  // The same height as given to "Action" just above; the two must change together or the pill's
  // ends no longer fit.
  FitPillSprite(picture->Find("Action")->GetComponent<ui::Image>(), 0.115f * width);
}

void AdvertOverlay::Close() {
  ShowTimeLeft();  // a close on the countdown's last frame counts as watched
  // An interstitial reports Completed however it was closed; a rewarded advert does so only when
  // its countdown has ended.
  const ShowCompletion completion = kind_ == PlacementKind::Interstitial || countdownDone_ ? ShowCompletion::Completed
                                                                                          : ShowCompletion::Skipped;
  // Taken into a local before Remove() detaches and destroys the overlay, so the call at the end
  // uses no member. It also comes last so that the listener finds this advert already removed.
  auto closed = std::move(callbacks_.closed);
  Remove();
  if (closed) closed(completion);
}

void AdvertOverlay::Remove() {
  Detach();
  World::Current().Destroy(object());
}

// Pairs with CaptureKeys() in Open(). Placed here, it gives the keys back however the object is
// destroyed, not only through Close().
void AdvertOverlay::OnDestroy() { Input::ReleaseKeys(this); }

}  // namespace engine::ads
