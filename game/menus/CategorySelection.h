#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Templates.h"
#include "engine/gfx/Sprite.h"
#include "game/menus/CategorySelector.h"
#include "game/menus/FadingLine.h"
#include "game/services/SubCategoryBackground.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The category panel of the main menu: the content tree as a grid of buttons, one level at a time,
// each with its name, picture and progress (or the locked text). The back button climbs a level;
// from the root it raises OnRootLevelReached and the main menu takes over.
class CategorySelection : public engine::Component {
  ENGINE_COMPONENT("CategorySelection")

 public:
  // Raised with true when the player goes back from the root level.
  static engine::Event<bool> OnRootLevelReached;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void DrawSelectors(const std::vector<CategorySelector>& list, int level = 0);
  void InstantiateSelectorButton(const CategorySelector& selector);

  std::optional<engine::Prefab> categorySelectorPrefab;
  std::optional<engine::Prefab> galleryPrefab;
  std::vector<CategorySelector> categorySelectors;
  engine::Ref<engine::ui::Button> back;
  std::shared_ptr<engine::gfx::Sprite> defaultPicture;
  engine::Ref<engine::Object> buttonsWrapper;
  engine::Ref<engine::ui::Text> title;
  // Behind the panel: the pattern of the subcategory that is open, the plain background at the root.
  engine::Ref<SubCategoryBackground> background;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Task Load();
  void ShowBackAndTitle(bool shown);
  void OnSelectorClicked(const CategorySelector& selector);
  std::shared_ptr<engine::gfx::Sprite> PictureOf(const ICategory& node) const;
  // From the web content store a node's icon is not cached until asked for: it is fetched in the
  // background and replaces the default picture when it arrives. Each icon is asked for once.
  void FetchMissingIcon(const ICategory& node, engine::ui::Image* image);
  // A tap on a locked node says, in a line near the bottom, what opens it; one line at a time.
  void ExplainLocked(const ICategory& node);
  void HideLockedLine();

  std::set<std::string> iconsAskedFor;
  std::optional<engine::Prefab> lockedLinePrefab;
  engine::Ref<FadingLine> lockedLine;
};

}  // namespace game
