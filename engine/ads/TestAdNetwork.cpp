/*
 * Plays the part of an advertising service. Requests push an entry into the queue, and Poll, run
 * by a frame service, delivers it later: first the effect that changes the network's state, then
 * the listener's notification. Loads fill the table of adverts or the single banner slot, which
 * Show and ShowBanner then turn into views on screen. Clicks and closing come back from those
 * views through callbacks and go out by the same queue. Loads are refused until an initialisation
 * has succeeded.
 */
#include "engine/ads/TestAdNetwork.h"

#include <cstdio>

#include "engine/ads/AdvertArt.h"
#include "engine/ads/AdvertBanner.h"
#include "engine/ads/AdvertOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace engine::ads {
namespace {

// Initialisation answers this long after the call (and never before two frames have passed).
constexpr double kInitializeSeconds = 0.1;
// Added to a banner's time on screen before it is compared with the limit, so a rounding error in
// the clock does not keep the banner for one more frame.
constexpr double kAdTimeSlack = 1e-6;

const char* KindName(PlacementKind kind) { return kind == PlacementKind::Interstitial ? "interstitial" : "rewarded"; }

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

void Say(const std::string& line) { log::Info("Advert network: " + line); }

}  // namespace

// The service's lambda holds this object's address, which is why the class cannot be copied and
// the destructor has to remove the service.
TestAdNetwork::TestAdNetwork() { service_ = FrameServices::Add("advert network", [this] { Poll(); }); }

// The views hold callbacks that point at this network, so they are taken down here, before the
// members those callbacks use are destroyed.
TestAdNetwork::~TestAdNetwork() {
  FrameServices::Remove(service_);
  if (AdvertOverlay* overlay = overlay_.Get()) overlay->Remove();
  if (AdvertBanner* banner = bannerView_.Get()) banner->Remove();
}

// No delay of its own still means the queue's minimum of two frames, so the listener is not called
// from inside the request.
void TestAdNetwork::Tell(AdListener* listener, NotificationQueue::Notify notify) {
  queue_.Push(listener, 0, std::move(notify));
}

void TestAdNetwork::Initialize(const std::string& gameId, bool testMode, AdListener* listener) {
  settings_ = LoadTestAdSettings();
  std::optional<std::string> failure;
  if (gameId.empty()) {
    failure = "no game id";
  } else if (settings_.failInitialization) {
    failure = "initialisation refused by its settings";
  }
  // Success or failure is settled at the call, but initialized_ changes only when the answer falls
  // due. The effect runs just before the notification, so a listener told of completion already
  // finds IsInitialized() true and may load at once.
  queue_.Push(
      listener, kInitializeSeconds,
      [failure](AdListener& l) {
        if (failure) {
          l.OnInitializationFailed(*failure);
        } else {
          l.OnInitializationComplete();
        }
      },
      [this, failure, gameId, testMode] {
        // A repeated Initialize that fails also turns an initialised network off again; adverts
        // already loaded stay in the table.
        initialized_ = !failure;
        if (failure) {
          Say("could not initialise: " + *failure);
        } else {
          Say("initialised for game " + gameId + (testMode ? " (test mode)" : ""));
        }
      });
}

std::optional<std::string> TestAdNetwork::LoadRefusal() const {
  if (!initialized_) return "not initialised";
  // Drawn only when the rate leaves a doubt, so the default settings leave the game's random
  // sequence alone.
  if (settings_.fillRate <= 0) return "no fill";
  // With a rate of 0.25, a draw of 0.1 goes through and a draw of 0.25 is refused.
  if (settings_.fillRate < 1 && Random::Value() >= settings_.fillRate) return "no fill";
  return std::nullopt;
}

void TestAdNetwork::Load(const std::string& placementId, PlacementKind kind, AdListener* listener) {
  // Decided now, not when the answer falls due: a load made before the initialisation has answered
  // is refused, even if the network is up by the time the listener hears of it.
  const std::optional<std::string> refusal = LoadRefusal();
  queue_.Push(
      listener, settings_.loadSeconds,
      [placementId, refusal](AdListener& l) {
        if (refusal) {
          l.OnAdFailedToLoad(placementId, *refusal);
        } else {
          l.OnAdLoaded(placementId);
        }
      },
      [this, placementId, kind, refusal] {
        if (refusal) {
          Say("could not load " + placementId + ": " + *refusal);
          return;
        }
        // One entry per placement: loading the same one again before it is shown replaces the
        // entry and does not give a second show.
        loaded_[placementId] = kind;
        Say("loaded " + placementId + " (" + KindName(kind) + ")");
      });
}

void TestAdNetwork::Show(const std::string& placementId, AdListener* listener) {
  // Captures by reference because it runs only inside this call; the queued lambda outlives the
  // call and so takes copies.
  auto fail = [&](const std::string& message) {
    Say("could not show " + placementId + ": " + message);
    Tell(listener, [placementId, message](AdListener& l) { l.OnShowFailure(placementId, message); });
  };
  // Tested before the table is touched, so a show refused for this reason leaves the loaded advert
  // available for later.
  if (overlay_) return fail("another advert is on screen");
  const auto found = loaded_.find(placementId);
  if (found == loaded_.end()) return fail("not loaded");
  // Copied out because the erase below invalidates the iterator.
  const PlacementKind kind = found->second;
  loaded_.erase(found);  // a show uses the loaded advert up, whether it works or not
  if (settings_.failShows || !World::Exists()) return fail("the advert could not be shown");

  AdvertOverlay::Callbacks callbacks;
  callbacks.clicked = [this] {
    if (!showing_) return;
    Say("advert " + showing_->placementId + " clicked");
    // The placement is copied, since the advert may be closed and showing_ emptied before this is
    // delivered.
    Tell(showing_->listener, [placementId = showing_->placementId](AdListener& l) { l.OnShowClick(placementId); });
  };
  callbacks.closed = [this](ShowCompletion completion) { Closed(completion); };
  overlay_ = Ref<AdvertOverlay>(AdvertOverlay::Open(kind, settings_.countdownSeconds, Art(), std::move(callbacks)));
  showing_ = Showing{placementId, listener};
  Say("shows " + placementId + " (" + KindName(kind) + ", " + Seconds(settings_.countdownSeconds) + ")");
  Tell(listener, [placementId](AdListener& l) { l.OnShowStart(placementId); });
}

void TestAdNetwork::Closed(ShowCompletion completion) {
  // Both members are emptied at once, though the listener hears of it frames later, so another
  // Show is possible straight away.
  overlay_.Reset();
  if (!showing_) return;
  // A copy, because the reset on the next line destroys the original that the rest of the method
  // reads.
  const Showing shown = *showing_;
  showing_.reset();
  Say("closed " + shown.placementId + ": " + (completion == ShowCompletion::Completed ? "completed" : "skipped"));
  Tell(shown.listener, [placementId = shown.placementId, completion](AdListener& l) {
    l.OnShowComplete(placementId, completion);
  });
}

void TestAdNetwork::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
  metaData_[category + "." + key] = value;
  log::Info("Advert network metadata " + category + "." + key + " = " + value);
}

std::optional<std::string> TestAdNetwork::MetaData(const std::string& category, const std::string& key) const {
  const auto found = metaData_.find(category + "." + key);
  if (found == metaData_.end()) return std::nullopt;
  return found->second;
}

void TestAdNetwork::SetBannerPosition(BannerPosition position) {
  bannerPosition_ = position;
  if (AdvertBanner* banner = bannerView_.Get()) banner->SetPosition(position);
}

void TestAdNetwork::LoadBanner(const std::string& placementId, int heightPixels, AdListener* listener) {
  const std::optional<std::string> refusal = LoadRefusal();
  queue_.Push(
      listener, settings_.loadSeconds,
      [refusal](AdListener& l) {
        if (refusal) {
          l.OnBannerError(*refusal);
        } else {
          l.OnBannerLoaded();
        }
      },
      [this, placementId, heightPixels, refusal] {
        if (refusal) {
          Say("could not load banner " + placementId + ": " + *refusal);
          return;
        }
        // There is one banner slot, whatever the placement: a later load replaces its content,
        // while a banner already on screen stays until it is hidden or replaced.
        banner_ = LoadedBanner{placementId, heightPixels};
        Say("loaded banner " + placementId + " (" + std::to_string(heightPixels) + " px high)");
      });
}

void TestAdNetwork::ShowBanner(const std::string& placementId, AdListener* listener) {
  auto fail = [&](const std::string& message) {
    Say("could not show banner " + placementId + ": " + message);
    Tell(listener, [message](AdListener& l) { l.OnBannerError(message); });
  };
  // Showing does not use the banner up, unlike a full-screen advert: after HideBanner(false) it
  // can be shown again without a load.
  if (!banner_ || banner_->placementId != placementId) return fail("no banner loaded");
  if (!World::Exists()) return fail("the banner could not be shown");
  // Must come before the listener is stored below, because RemoveBanner clears bannerListener_ as
  // well as the old view.
  RemoveBanner();
  bannerView_ = Ref<AdvertBanner>(AdvertBanner::Open(banner_->heightPixels, bannerPosition_, Art(), [this] {
    Say("banner clicked");
    // Reads the member at the time of the click, so a listener forgotten meanwhile is null here
    // and is not called.
    Tell(bannerListener_, [](AdListener& l) { l.OnBannerClick(); });
  }));
  bannerListener_ = listener;
  bannerShownAt_ = Time::unscaledTime;
  Say("shows banner " + placementId + (bannerPosition_ == BannerPosition::TopCenter ? " at the top" : " at the bottom"));
  Tell(listener, [](AdListener& l) { l.OnBannerShown(); });
}

void TestAdNetwork::HideBanner(bool destroy) {
  if (bannerView_) Say("banner hidden");
  RemoveBanner();
  if (destroy) banner_.reset();
}

void TestAdNetwork::RemoveBanner() {
  if (AdvertBanner* banner = bannerView_.Get()) banner->Remove();
  bannerView_.Reset();
  bannerListener_ = nullptr;
}

void TestAdNetwork::RequestDataPageUrl(AdListener* listener) {
  const std::string url = settings_.dataPageUrl;
  Tell(listener, [url](AdListener& l) {
    if (url.empty()) {
      l.OnDataPageUrlFailed("the test network keeps no data about the player");
    } else {
      l.OnDataPageUrl(url);
    }
  });
}

// A listener can be held in three places: queued entries, the advert on screen and the banner. All
// three are cleared, so it may be destroyed afterwards; the adverts themselves stay up and report
// to nobody.
void TestAdNetwork::Forget(const AdListener* listener) {
  queue_.Forget(listener);
  if (showing_ && showing_->listener == listener) showing_->listener = nullptr;
  if (bannerListener_ == listener) bannerListener_ = nullptr;
}

// Runs once per call of the frame service: tidies up after lost adverts, ends a banner whose time
// is over, then delivers. An advert that vanished with the world is dropped without
// OnShowComplete.
void TestAdNetwork::Poll() {
  // The world may have taken an advert away with it.
  if (showing_ && !overlay_) showing_.reset();
  // With a limit of 30, a banner shown at 12 s goes at the first poll from 42 s on.
  if (bannerView_ && settings_.bannerHideSeconds > 0 &&
      Time::unscaledTime - bannerShownAt_ + kAdTimeSlack >= settings_.bannerHideSeconds) {
    // Saved first, because RemoveBanner sets bannerListener_ to null.
    AdListener* listener = bannerListener_;
    Say("took the banner away after " + Seconds(settings_.bannerHideSeconds));
    RemoveBanner();
    // The loaded banner goes too, so showing one again needs a new LoadBanner.
    banner_.reset();
    Tell(listener, [](AdListener& l) { l.OnBannerHidden(); });
  }
  queue_.DeliverDue();  // last: a listener may drop this network from inside its notification
}

const AdvertArt& TestAdNetwork::Art() {
  // Drawn at the first advert or banner and kept for the network's lifetime, so later ones share
  // it.
  if (!art_) art_ = std::make_unique<AdvertArt>(AdvertArt::Draw());
  return *art_;
}

}  // namespace engine::ads
