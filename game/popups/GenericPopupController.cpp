/*
 * Runs the frame that popups share: opening builds the frame and its first page, pushing stacks a
 * page over the hidden earlier ones, going back removes the top page, and closing ends the pages
 * and moves on to the queue. pagesList, current and container describe the open frame together and
 * must change together. A new page is set up in a fixed order: content, title, OnOpen, default
 * button. The container reference turns null when the frame is destroyed, which is how a lost
 * frame is noticed.
 */
#include "game/popups/GenericPopupController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "game/core/GameController.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {
void Destroy(engine::Object* object) {
  if (object) engine::World::Current().Destroy(object);
}
}  // namespace

GenericPopupController* GenericPopupController::Shared() {
  GameController* controller = GameController::Instance();
  return controller ? controller->popup() : nullptr;
}

void GenericPopupController::CloseShared() {
  if (GenericPopupController* popups = Shared()) popups->Close();
}

// A page is known by its first component that implements IGenericPopup; a page without one still
// shows, with an empty title and no callbacks.
IGenericPopup* GenericPopupController::PopupOf(engine::Object* page) {
  if (!page) return nullptr;
  for (const auto& component : page->components()) {
    if (auto* popup = dynamic_cast<IGenericPopup*>(component.get())) return popup;
  }
  return nullptr;
}

std::string GenericPopupController::PageTitle(engine::Object* page) {
  IGenericPopup* popup = PopupOf(page);
  GameController* controller = GameController::Instance();
  if (!popup || !controller) return "";
  return Utils::Capitalize(controller->GetLocalizedValue(popup->title()));
}

engine::Object* GenericPopupController::OpenTemplate(const std::string& name, ThemeColorEnum color) {
  engine::Object* page = OpenPage(engine::Templates::LoadPrefab(name));
  if (page && container) container->SetColor(color);
  return page;
}

engine::Object* GenericPopupController::OpenPage(const std::optional<engine::Prefab>& prefab) {
  if (!prefab) {
    engine::log::Error("Popup template not found");
    return nullptr;
  }
  isOpened = true;
  auto frame = engine::Templates::LoadPrefab("GenericPopups/GenericPopupContainer");
  engine::Object* frameObject = frame ? engine::Templates::Instantiate(*frame, Utils::getRootTransform()) : nullptr;
  container = frameObject ? frameObject->GetComponent<GenericPopupContainer>() : nullptr;
  // One test covers a missing template, a failed instantiation and a frame without the component.
  // isOpened was raised above, so it has to be lowered again here.
  if (!container) {
    engine::log::Error("The popup frame template is missing or has no GenericPopupContainer");
    Destroy(frameObject);
    isOpened = false;
    return nullptr;
  }
  engine::Object* page = container->SetContent(*prefab);
  container->SetTitle(PageTitle(page));
  pagesList = {engine::Ref<engine::Object>(page)};
  current = 0;
  if (IGenericPopup* popup = PopupOf(page)) popup->OnOpen();
  ApplyDefaultButton(page);
  if (container->backButton) container->backButton->gameObject().SetActive(false);
  if (container->closeButton) container->closeButton->onClick().AddListener([this] { Close(); });
  return page;
}

engine::Object* GenericPopupController::PushPage(const std::optional<engine::Prefab>& prefab) {
  if (!container) return OpenPage(prefab);
  if (!prefab) {
    engine::log::Error("Popup template not found");
    return nullptr;
  }
  // The prefab was checked first, so a missing template leaves the present page on show. The
  // earlier page is only deactivated, since OpenPreviousPage shows the same object again.
  container->Hide();
  if (engine::Object* visible = pagesList.empty() ? nullptr : pagesList.back().Get()) visible->SetActive(false);
  engine::Object* page = container->SetContent(*prefab);
  container->SetTitle(PageTitle(page));
  pagesList.emplace_back(page);
  current = static_cast<int>(pagesList.size()) - 1;
  if (IGenericPopup* popup = PopupOf(page)) popup->OnOpen();
  ApplyDefaultButton(page);
  ShowBackButtonForPages();
  container->Show();
  return page;
}

void GenericPopupController::ShowBackButtonForPages() {
  if (!container || !container->backButton) return;
  const bool several = pagesList.size() > 1;
  container->backButton->gameObject().SetActive(several);
  if (several) {
    // This method runs at each push and again on the way back, so old listeners go first;
    // otherwise one click would go back several pages.
    container->backButton->onClick().RemoveAllListeners();
    container->backButton->onClick().AddListener([this] { OpenPreviousPage(); });
  }
}

// Enter presses the default of the page on show, never one of a page hidden beneath it.
void GenericPopupController::ApplyDefaultButton(engine::Object* page) {
  auto* scope = container ? container->GetComponent<engine::ui::KeyScope>() : nullptr;
  if (!scope) return;
  IGenericPopup* popup = PopupOf(page);
  scope->SetDefaultButton(popup ? popup->DefaultButton() : nullptr);
}

void GenericPopupController::OpenPreviousPage() {
  if (container) container->Hide();
  if (!pagesList.empty()) {
    // With pages A and B, current is 1: B is destroyed and erased, current becomes 0 and A
    // returns. With A alone, current becomes -1 and Close() takes over with an empty list. A page
    // left this way gets no OnClose.
    Destroy(pagesList[current].Get());
    pagesList.erase(pagesList.begin() + current);
  }
  current = static_cast<int>(pagesList.size()) - 1;
  if (current < 0) {
    Close();
    return;
  }
  SoundsController::PlayShared("menus");
  engine::Object* page = pagesList[current].Get();
  if (page) page->SetActive(true);
  if (container) container->SetTitle(PageTitle(page));
  ApplyDefaultButton(page);
  ShowBackButtonForPages();
  if (container) container->Show();
}

// The frame lives in the scene it was opened in, this controller beyond it: a scene change takes
// the open popup away, and with it whatever that popup had made unclosable. The queue still waits.
void GenericPopupController::ForgetVanishedFrame() {
  if (!isOpened || container) return;
  isOpened = false;
  pagesList.clear();
  current = 0;
  canBeClosed = true;
}

// With B and C queued behind A, the first call replaces A by B in the same frame, the second shows
// C and the third destroys the frame. canBeClosed is not checked here, so code can close a popup
// that the player cannot.
void GenericPopupController::Close() {
  ForgetVanishedFrame();
  for (const auto& pageRef : pagesList) {
    engine::Object* page = pageRef.Get();
    if (IGenericPopup* popup = PopupOf(page)) popup->OnClose();
    Destroy(page);
  }
  pagesList.clear();
  if (queue.empty()) {
    isOpened = false;
    if (container) Destroy(&container->gameObject());
    container.Reset();
    current = 0;
    return;
  }
  // Without a frame to reuse, the queue is left as it is; its first popup shows when a later
  // popup's frame is closed.
  if (!container) {
    isOpened = false;
    return;
  }
  container->Hide();
  // The item leaves the queue before its OnOpen runs, so code called from there finds it already
  // gone.
  PopupQueueItem item = std::move(queue.front());
  queue.pop_front();
  engine::Object* page = container->SetContent(item.popupPrefab);
  container->SetTitle(PageTitle(page));
  container->SetColor(item.color);
  pagesList = {engine::Ref<engine::Object>(page)};
  current = 0;
  if (IGenericPopup* popup = PopupOf(page)) popup->OnOpen();
  ApplyDefaultButton(page);
  if (container->backButton) container->backButton->gameObject().SetActive(false);
  container->Show();
}

void GenericPopupController::SetCanBeClosed(bool value) {
  canBeClosed = value;
  if (container && container->closeButton) container->closeButton->gameObject().SetActive(value);
}

void GenericPopupController::Update() {
  ForgetVanishedFrame();
  // Only the frame on top goes back: a screen opened over it keeps the key.
  if (isOpened && canBeClosed && container && engine::ui::KeyScope::BackPressed(container->gameObject())) Close();
}

}  // namespace game
