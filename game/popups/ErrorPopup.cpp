/*
 * Shows the controller's stored error message and wires the two ways out, reload and quit. OnOpen
 * does the work once Deserialize has bound the widgets, and does nothing without a controller.
 */
#include "game/popups/ErrorPopup.h"

#include "engine/platform/Quit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace game {
namespace {
// Writes to the Text component of the button's child object named "Text"; a button without such a
// child keeps its template caption.
void Caption(engine::ui::Button* button, const std::string& text) {
  if (!button) return;
  if (engine::Object* label = button->gameObject().Find("Text")) {
    if (auto* labelText = label->GetComponent<engine::ui::Text>()) labelText->SetText(text);
  }
}
}  // namespace

void ErrorPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "reload", reload);
  context.Bind(fields, "quit", quit);
  context.Bind(fields, "message", message);
}

void ErrorPopup::OnOpen() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  const std::string language = controller->CurrentLocalization.filename;
  if (message) message->SetText(controller->errorMessage);
  Caption(reload.Get(), controller->LoadingSettings().getErrorPopupReload(language));
  Caption(quit.Get(), controller->LoadingSettings().getErrorPopupQuit(language));
  if (reload) reload->onClick().AddListener([] {
    if (GameController* game = GameController::Instance()) game->Reload();
  });
  // Where the platform offers no quitting the button is hidden, leaving reload as the way out.
  if (quit && !engine::platform::QuitOffered()) quit->gameObject().SetActive(false);
  if (quit) quit->onClick().AddListener([] { engine::platform::RequestQuit(); });
}

}  // namespace game
