#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

// The privacy page of the settings: the policy, the player's data page and the advert choice (shown
// only when an ad network is configured, since the choice has nothing to act on otherwise).
class PrivacyPopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("PrivacyPopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  LocalizationItemType title() const override { return LocalizationItemType::privacy; }
  void OnOpen() override;
  void OnClose() override {}

  // Answers of a provider of the player's data page address.
  void OnURLReceived(const std::string& url);
  void OnFailure(const std::string& reason);

  engine::Ref<engine::ui::Button> policy;
  engine::Ref<engine::ui::Button> myData;
  engine::Ref<engine::ui::Button> ads;
  engine::Ref<engine::Object> loadingCircleInstantiated;

 protected:
  void OnDestroy() override;

 private:
  void RequestDataPage();
  void RemoveLoadingCircle();
};

}  // namespace game
