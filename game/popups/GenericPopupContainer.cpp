/*
 * Runs the frame around popup pages: it creates page content, colours the border and buttons, and
 * keeps the scrolling area within its height limit. Awake looks up the components on the bound
 * objects, so Deserialize must have filled the references first. When pages change, the controller
 * calls Hide, swaps the content and then calls Show, which lays the new page out before its
 * animation starts.
 */
#include "game/popups/GenericPopupContainer.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/services/ThemeColors.h"

namespace game {

void GenericPopupContainer::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "wrapper", wrapper);
  context.Bind(fields, "content", content);
  context.Bind(fields, "scrollView", scrollView);
  context.Bind(fields, "border", border);
  context.Bind(fields, "title", title);
  context.Bind(fields, "closeButton", closeButton);
  context.Bind(fields, "backButton", backButton);
}

void GenericPopupContainer::Awake() {
  if (wrapper) wrapperGroup = wrapper->GetComponent<engine::ui::CanvasGroup>();
  if (scrollView) {
    scrollRect = scrollView->GetComponent<engine::ui::ScrollRect>();
    layoutGroup = scrollView->GetComponent<engine::ui::VerticalLayoutGroup>();
  }
  animator = GetComponent<engine::Animator>();
  // The title and the icons sit on the frame colour, which any popup may choose: they follow it.
  if (auto* frameColor = border ? border->GetComponent<SpriteColor>() : nullptr) {
    frameColor->OnColorApplied.push_back([this] { MatchInkToFrame(); });
  }
  // Invisible until its first frame, when the content has been laid out.
  if (wrapperGroup) wrapperGroup->SetAlpha(0);
}

engine::Object* GenericPopupContainer::Viewport() const {
  return scrollRect && scrollRect->viewport() ? scrollRect->viewport() : nullptr;
}

// An empty text switches the title component off instead of leaving a blank one enabled.
void GenericPopupContainer::SetTitle(const std::string& text) {
  if (!title) return;
  title->SetEnabled(!text.empty());
  title->SetText(text);
}

// Adds the page beside those already there; hiding or destroying the earlier ones is up to the
// caller.
engine::Object* GenericPopupContainer::SetContent(const engine::Prefab& prefab) {
  return engine::Templates::Instantiate(prefab, content.Get());
}

// Only fires the animation trigger; the frame and its pages stay active.
void GenericPopupContainer::Hide() {
  if (animator) animator->SetTrigger("hide");
}

void GenericPopupContainer::Show() { StartCoroutine(ShowAnimation()); }

// The height starts again from kViewportHeight, so a tall previous page does not leave its size
// behind. The two waits give the layout time to settle before the animator brings the page in.
engine::Task GenericPopupContainer::ShowAnimation() {
  if (engine::Object* viewport = Viewport()) {
    viewport->rect().SetSizeWithCurrentAnchors(1, kViewportHeight);
  }
  if (layoutGroup) layoutGroup->SetChildControlHeight(true);
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  if (animator) animator->SetTrigger("anotherPage");
}

// The title and icons are not recoloured here; they change through the border's OnColorApplied
// listener.
void GenericPopupContainer::SetColor(ThemeColorEnum color) {
  for (engine::Object* target : {border.Get(), closeButton ? &closeButton->gameObject() : nullptr,
                                 backButton ? &backButton->gameObject() : nullptr}) {
    if (!target) continue;
    if (auto* spriteColor = target->GetComponent<SpriteColor>()) spriteColor->ChangeColor(color);
  }
}

void GenericPopupContainer::MatchInkToFrame() {
  const SpriteColor* frameColor = border ? border->GetComponent<SpriteColor>() : nullptr;
  if (!frameColor) return;
  engine::gfx::Color ink;
  // If the theme lookup throws, the error is logged and the title and icons keep their previous
  // colour.
  try {
    ink = ThemeColorOf(ReadableTextKey(frameColor->Color()));
  } catch (const std::exception& error) {
    engine::log::Error(error.what());
    return;
  }
  if (title) title->SetColor(ink);
  for (engine::ui::Button* button : {closeButton.Get(), backButton.Get()}) {
    engine::Object* icon = button ? button->gameObject().Find("Icon") : nullptr;
    if (auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr) image->SetColor(ink);
  }
}

void GenericPopupContainer::Update() {
  if (engine::Object* viewport = Viewport()) {
    // The comparison includes equality to keep the limit stable. Content 1000 high is cut to 820
    // with height control off; on the next update 820 still matches, so control stays off until
    // Show resets the height to 699.
    if (viewport->rect().size().y >= kMaxViewportHeight) {
      if (layoutGroup) layoutGroup->SetChildControlHeight(false);
      viewport->rect().SetSizeWithCurrentAnchors(1, kMaxViewportHeight);
    } else if (layoutGroup && !layoutGroup->childControlHeight()) {
      layoutGroup->SetChildControlHeight(true);
    }
  }
  if (!isActivated) {
    if (wrapperGroup) wrapperGroup->SetAlpha(1);
    isActivated = true;
  }
}

}  // namespace game
