#include "game/popups/PrivacyPopup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "game/core/GameController.h"
#include "game/popups/DataPageAddress.h"
#include "game/popups/GdprAdsPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupButtons.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

void PrivacyPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "policy", policy);
  context.Bind(fields, "myData", myData);
  context.Bind(fields, "ads", ads);
}

void PrivacyPopup::OnOpen() {
  const GameController* controller = GameController::Instance();
  SetShown(ads, controller && controller->AnyAds());
  OnClick(policy, [] {
    SoundsController::PlayShared("menus");
    if (GameController* game = GameController::Instance()) engine::platform::OpenUrl(game->PolicyLink());
  });
  OnClick(ads, [] {
    SoundsController::PlayShared("menus");
    if (GenericPopupController* popups = GenericPopupController::Shared()) popups->OpenNextPage<GdprAdsPopup>();
  });
  OnClick(myData, [this] { RequestDataPage(); });
}

void PrivacyPopup::RequestDataPage() {
  SoundsController::PlayShared("menus");
  // A circle means a request is on its way: further clicks wait for its answer.
  if (loadingCircleInstantiated) return;
  if (auto prefab = Utils::CreateFromPrefab("LoadingCircle")) {
    loadingCircleInstantiated = engine::Templates::Instantiate(*prefab, Utils::getRootTransform());
  } else {
    engine::log::Warning("The template LoadingCircle is missing");
  }
  // An answer that comes after the page was left has nobody to show it to.
  const engine::Ref<PrivacyPopup> page(this);
  DataPageAddress::Request(
      [page](const std::string& url) {
        if (page) page->OnURLReceived(url);
      },
      [page](const std::string& reason) {
        if (page) page->OnFailure(reason);
      });
}

// The circle sits on the canvas, not on the page: it must not outlive the page.
void PrivacyPopup::OnDestroy() { RemoveLoadingCircle(); }

void PrivacyPopup::RemoveLoadingCircle() {
  if (loadingCircleInstantiated) engine::World::Current().Destroy(loadingCircleInstantiated.Get());
  loadingCircleInstantiated.Reset();
}

void PrivacyPopup::OnURLReceived(const std::string& url) {
  RemoveLoadingCircle();
  engine::platform::OpenUrl(url);
}

void PrivacyPopup::OnFailure(const std::string& reason) {
  RemoveLoadingCircle();
  engine::log::Warning("Failed to get data privacy page URL: " + reason);
}

}  // namespace game
