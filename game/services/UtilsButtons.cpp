#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {
namespace {

void DimIfBright(engine::ui::Button& button) {
  auto* image = button.GetComponent<engine::ui::Image>();
  if (image && image->color().a > 0.9f) Utils::ShiftImageAlpha(&button, -0.5f);
}

void BrightenIfDim(engine::ui::Button& button) {
  auto* image = button.GetComponent<engine::ui::Image>();
  if (image && image->color().a <= 0.5f) Utils::ShiftImageAlpha(&button, 0.5f);
}

// A theme colour resets the image's opacity, so the enabled or disabled look is applied again after
// each application. One hook per colour component follows the button's current state, so switching
// back and forth neither stacks hooks nor lets an old rule undo a newer one.
void HookColorApplications(engine::ui::Button& button) {
  static std::vector<engine::Ref<SpriteColor>> hooked;
  auto* spriteColor = button.GetComponent<SpriteColor>();
  if (!spriteColor) return;
  hooked.erase(std::remove_if(hooked.begin(), hooked.end(), [](const auto& ref) { return !ref; }), hooked.end());
  for (const auto& ref : hooked) {
    if (ref.Get() == spriteColor) return;
  }
  hooked.emplace_back(spriteColor);
  spriteColor->OnColorApplied.push_back([target = engine::Ref<engine::ui::Button>(&button)] {
    engine::ui::Button* owner = target.Get();
    if (!owner) return;
    if (owner->interactable()) {
      BrightenIfDim(*owner);
    } else {
      DimIfBright(*owner);
    }
  });
}

void PlayIfPresent(engine::ui::Button& button, const char* clip) {
  auto* animation = button.GetComponent<engine::Animation>();
  if (animation && animation->HasClip(clip)) animation->Play(clip);
}

}  // namespace

void Utils::DisableButton(engine::ui::Button* button) {
  if (!button) return;
  PlayIfPresent(*button, "FadeOut");
  button->SetInteractable(false);
  DimIfBright(*button);
  HookColorApplications(*button);
}

void Utils::EnableButton(engine::ui::Button* button) {
  if (!button) return;
  PlayIfPresent(*button, "FadeIn");
  button->SetInteractable(true);
  BrightenIfDim(*button);
  HookColorApplications(*button);
}

}  // namespace game
