#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/services/ThemeColor.h"

namespace game {

// A button that opens its configured panel (the more-games list in the main menu) in the shared
// popup frame under the main canvas, with "blup".
class MoreGamesButton : public engine::Component {
  ENGINE_COMPONENT("MoreGamesButton")

 public:
  // Fields: "popupPrefab" (a popup template, "GenericPopups/<name>"), "color" (the frame's theme
  // colour, Light unless set).
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  std::string popupPrefab;
  ThemeColorEnum color = ThemeColorEnum::Light;

 protected:
  void Start() override;

 private:
  void Open() const;
};

}  // namespace game
