/*
 * Builds the text of a locked card in two steps. The node's unlock condition is first worked out
 * among its siblings, then a localized template is picked by the kind of node and by whether one
 * item is named, and its placeholders are filled. A lookup that finds no list or no condition ends
 * in an empty text.
 */
#include "game/menus/LockedCardText.h"

#include <optional>
#include <vector>

#include "game/content/UnlockCondition.h"
#include "game/core/GameController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// The categories `category` is locked among: its topic's, or all of them without topics.
const std::vector<Category>* SiblingsOf(const Category& category, const GameController& controller) {
  if (!controller.EnableSubcategories()) return controller.Categories ? &*controller.Categories : nullptr;
  const std::vector<std::string> parents = category.Parents();
  // The topic is matched by the last of the category's parent names; with no topic list or no
  // parent there are no siblings, hence no condition.
  if (!controller.SubCategories || parents.empty()) return nullptr;
  for (const SubCategory& topic : *controller.SubCategories) {
    if (topic.name == parents.back()) return &topic.Categories();
  }
  return nullptr;
}

std::optional<UnlockCondition> ConditionOf(const ICategory& node, const GameController& controller) {
  if (const auto* topic = dynamic_cast<const SubCategory*>(&node)) {
    if (!controller.SubCategories) return std::nullopt;
    return UnlockConditionOf(*topic, *controller.SubCategories, controller.SubCategoriesMustBeAvailableAtLeast());
  }
  const auto* category = dynamic_cast<const Category*>(&node);
  const std::vector<Category>* siblings = category ? SiblingsOf(*category, controller) : nullptr;
  // Also covers a node that is neither topic nor category, so the dereference below never meets a
  // null category.
  if (!siblings) return std::nullopt;
  return UnlockConditionOf(*category, *siblings, controller.MustBeAvailableAtLeast());
}

}  // namespace

std::string LockedCardText(const ICategory& node, const GameController& controller) {
  const std::optional<UnlockCondition> condition = ConditionOf(node, controller);
  if (!condition) return "";
  const bool topic = dynamic_cast<const SubCategory*>(&node) != nullptr;
  const bool named = !condition->onlyName.empty();
  LocalizationItemType key;
  if (topic) {
    key = named ? LocalizationItemType::locked_finish_topic : LocalizationItemType::locked_topics_to_finish;
  } else {
    key = named ? LocalizationItemType::locked_finish_category : LocalizationItemType::locked_categories_to_finish;
  }
  std::string text = controller.GetLocalizedValue(key);
  Utils::FillPlaceholder(text, "{name}", condition->onlyName);
  // {count} has two meanings: for a named item with 2 levels left it becomes "2", without a name
  // it is the number of items still to finish.
  Utils::FillPlaceholder(text, "{count}", std::to_string(named ? condition->levelsLeft : condition->finishCount));
  return text;
}

}  // namespace game
