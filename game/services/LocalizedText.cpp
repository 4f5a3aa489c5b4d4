/*
 * Looks up the text of the key through GameController, changes its case if asked and hands it to
 * the label found in Awake. Start does this at once when the content is ready and otherwise leaves
 * it to a coroutine that waits. Code that changes the key later must call SetValue itself, as
 * Education::Display does.
 */
#include "game/services/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace game {
namespace {
bool ContentReady() {
  const GameController* controller = GameController::Instance();
  return controller && controller->IsDataReady();
}
}  // namespace

void LocalizedText::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  if (auto it = fields.find("key"); it != fields.end()) {
    if (it->is_number_integer()) {
      key = static_cast<LocalizationItemType>(it->get<int>());
    } else if (it->is_string()) {
      // An unknown name is logged and leaves the key as it was.
      if (auto named = LocalizationItemTypeFromName(it->get<std::string>())) {
        key = *named;
      } else {
        engine::log::Warning("No text key named '" + it->get<std::string>() + "'");
      }
    }
  }
  toUpperCase = engine::fields::Bool(fields, "toUpperCase", toUpperCase);
  toLowerCase = engine::fields::Bool(fields, "toLowerCase", toLowerCase);
}

void LocalizedText::Awake() { text = GetComponent<engine::ui::Text>(); }

void LocalizedText::Start() {
  if (ContentReady()) {
    SetValue();
  } else {
    StartCoroutine(Initialize());
  }
}

void LocalizedText::SetValue() {
  const GameController* controller = GameController::Instance();
  // Without a label or a controller the call does nothing and is not repeated from here.
  if (!controller || !text) return;
  std::string value = controller->GetLocalizedValue(key);
  // Upper case wins when both flags are set.
  if (toUpperCase) {
    value = engine::unicode::ToUpper(value);
  } else if (toLowerCase) {
    value = engine::unicode::ToLower(value);
  }
  text->SetText(std::move(value));
}

engine::Task LocalizedText::Initialize() {
  engine::WaitUntil contentReady{ContentReady};
  co_await contentReady;
  SetValue();
}

}  // namespace game
