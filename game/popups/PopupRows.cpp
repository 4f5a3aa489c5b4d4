/*
 * Creates one visible list row from a named template, under the same parent as the hidden row;
 * null tells the caller that the hidden row or the template is missing.
 */
#include "game/popups/PopupRows.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/services/Utils.h"

namespace game {

engine::Object* InstantiateRow(const std::string& rowTemplate, engine::Object* hiddenRow) {
  if (!hiddenRow) return nullptr;
  auto prefab = Utils::CreateFromPrefab(rowTemplate);
  if (!prefab) {
    engine::log::Warning("The row template " + rowTemplate + " is missing");
    return nullptr;
  }
  engine::Object* row = engine::Templates::Instantiate(*prefab, hiddenRow->parent());
  if (row) row->SetActive(true);
  return row;
}

}  // namespace game
