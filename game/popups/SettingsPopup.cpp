/*
 * Fills the settings page when it opens and connects its buttons. OnOpen decides which rows are
 * visible and wires the two page links at once, then starts a coroutine for the music and sound
 * rows. That coroutine waits for the theme colours before it draws the switches and attaches their
 * handlers. The on/off state is read from the shared SoundsController, and listeners hear of a
 * toggle through OnSoundsChange.
 */
#include "game/popups/SettingsPopup.h"

#include "game/core/GameController.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/PopupButtons.h"
#include "game/popups/PrivacyPopup.h"
#include "game/services/OnOffSwitch.h"
#include "game/services/SoundIcon.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {
namespace {
// A theme colour component stores all zeros until its colour was applied the first time.
bool HasThemeColor(const engine::Ref<engine::ui::Button>& button) {
  auto* color = button ? button->GetComponent<SpriteColor>() : nullptr;
  // A missing button or one without a SpriteColor counts as ready, otherwise the wait in
  // SoundButtons would never end for it.
  if (!color) return true;
  const engine::gfx::Color stored = color->Color();
  // One non-zero component is enough: opaque black passes through its alpha alone.
  return stored.r != 0 || stored.g != 0 || stored.b != 0 || stored.a != 0;
}
}  // namespace

void SettingsPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "language", language);
  context.Bind(fields, "gdpr", gdpr);
  context.Bind(fields, "googleplay", googleplay);
  context.Bind(fields, "music", music);
  context.Bind(fields, "sounds", sounds);
  context.Bind(fields, "gpError", gpError);
}

void SettingsPopup::OnOpen() {
  const GameController* controller = GameController::Instance();
  // Without ready settings nothing is shown, hidden or wired, and the sound coroutine does not
  // start either.
  if (!controller || !controller->IsSettingsReady()) return;
  // A single language leaves nothing to choose, so the entry needs at least two.
  SetShown(language, controller->Localizations().size() > 1);
  SetShown(gdpr, controller->GDPRconsent());
  SetShown(googleplay, controller->GooglePlaySaves());
  OnClick(language, [] {
    SoundsController::PlayShared("menus");
    if (GenericPopupController* popups = GenericPopupController::Shared()) popups->OpenNextPage<LanguagesPopup>();
  });
  OnClick(gdpr, [] {
    SoundsController::PlayShared("menus");
    if (GenericPopupController* popups = GenericPopupController::Shared()) popups->OpenNextPage<PrivacyPopup>();
  });
  StartCoroutine(SoundButtons());
}

engine::Task SettingsPopup::SoundButtons() {
  engine::WaitUntil coloursReady{[this] { return HasThemeColor(music) && HasThemeColor(sounds); }};
  co_await coloursReady;
  SoundsController* player = SoundsController::instance();
  // The switches show the state; the rows stay bright, as rows that still answer a press.
  ShowSwitchOf(music.Get(), !player || player->isMusic);
  ShowSwitchOf(sounds.Get(), !player || player->isSounds);
  ShowSoundIcon(sounds.Get(), !player || player->isSounds);
  OnClick(music, [this] {
    Utils::ToggleMusic(music.Get());
    OnSoundsChange();
  });
  OnClick(sounds, [this] {
    if (SoundsController* current = SoundsController::instance(); current && !current->isSounds) {
      current->PlaySound("blup");
    }
    // The toggle comes before the event, so listeners run after the switch has been handled.
    Utils::ToggleSounds(sounds.Get());
    OnSoundsChange();
  });
}

}  // namespace game
