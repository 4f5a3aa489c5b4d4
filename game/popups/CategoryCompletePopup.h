#pragma once

#include "engine/core/Component.h"
#include "game/popups/IGenericPopup.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Category;

// The moment a category is finished: its icon and name, the levels solved and the coins its levels
// paid, and a way back to the category tree. It speaks of the game controller's current category.
class CategoryCompletePopup : public engine::Component, public IGenericPopup {
  ENGINE_COMPONENT("CategoryCompletePopup")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // The heading inside the page says it, in the game's display size.
  LocalizationItemType title() const override { return LocalizationItemType::empty; }
  void OnOpen() override;
  void OnClose() override {}
  engine::ui::Button* DefaultButton() const override { return back.Get(); }

  // A chosen category with levels, every one of them solved: one this page can speak of.
  static bool IsFinished(const Category& category);

  engine::Ref<engine::ui::Text> heading;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> categoryName;
  engine::Ref<engine::ui::Text> levelsLabel;
  engine::Ref<engine::ui::Text> levelsValue;
  engine::Ref<engine::ui::Text> coinsLabel;
  engine::Ref<engine::ui::Text> coinsValue;
  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::ui::Text> backLabel;
};

}  // namespace game
