/*
 * Fills the page shown when a category is finished with its texts, icon, level count and coins,
 * all read once at opening. Deserialize binds the widgets from the template first; OnOpen then
 * looks up the controller's current category and writes into whichever widgets were bound, so a
 * template may leave some out. The back button hands control to the shared popup controller.
 */
#include "game/popups/CategoryCompletePopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Category.h"
#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PopupButtons.h"
#include "game/resources/ResourcesManager.h"
#include "game/save/SaveManager.h"
#include "game/services/SoundsController.h"

namespace game {
namespace {

// Uses the controller without a null check, so it may run only after OnOpen has made that check;
// IconOf relies on the same.
void ShowText(const engine::Ref<engine::ui::Text>& label, LocalizationItemType key) {
  if (label) label->SetText(GameController::Instance()->GetLocalizedValue(key));
}

std::shared_ptr<engine::gfx::Sprite> IconOf(const Category& category) {
  ResourcesManager& resources = GameController::Instance()->ResourcesManager();
  ContentIconResource icon;
  icon.SetResourceObject(category);
  // A category without an icon of its own keeps the page's picture; loading one would log.
  if (!resources.IsAvailable(icon)) return nullptr;
  resources.LoadSync(icon);
  return icon.GetFirst();
}

}  // namespace

void CategoryCompletePopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "heading", heading);
  context.Bind(fields, "icon", icon);
  context.Bind(fields, "categoryName", categoryName);
  context.Bind(fields, "levelsLabel", levelsLabel);
  context.Bind(fields, "levelsValue", levelsValue);
  context.Bind(fields, "coinsLabel", coinsLabel);
  context.Bind(fields, "coinsValue", coinsValue);
  context.Bind(fields, "back", back);
  context.Bind(fields, "backLabel", backLabel);
}

// The length test refuses an empty category whatever IsComplete() answers, and a sortingIndex of 0
// or less is refused too.
bool CategoryCompletePopup::IsFinished(const Category& category) {
  return category.sortingIndex >= 1 && category.Length() > 0 && category.IsComplete();
}

void CategoryCompletePopup::OnOpen() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  const Category category = controller->GetCategoryByName(controller->CurrentCategory.folderName);
  ShowText(heading, LocalizationItemType::category_complete);
  ShowText(levelsLabel, LocalizationItemType::levels_solved);
  ShowText(coinsLabel, LocalizationItemType::coins_earned);
  ShowText(backLabel, LocalizationItemType::back_to_categories);
  if (categoryName) categoryName->SetText(category.LocalizedName());
  if (icon) {
    if (auto picture = IconOf(category)) icon->SetSprite(picture);
  }
  if (levelsValue) levelsValue->SetText(std::to_string(category.CompletedLength()) + "/" + std::to_string(category.Length()));
  if (coinsValue) {
    // The total is the one saved under the category's folder name, not a sum made here. A gain
    // gets a plus sign: 30 reads "+30", while 0 stays "0".
    const int coins = controller->SaveManager().GetDirectoryState(category.folderName).coinsEarned;
    coinsValue->SetText((coins > 0 ? "+" : "") + std::to_string(coins));
  }
  OnClick(back, [] {
    SoundsController::PlayShared("blup");
    GenericPopupController::CloseShared();
  });
  SoundsController::PlayShared("trill");
}

}  // namespace game
