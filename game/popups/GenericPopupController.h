#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "game/popups/GenericPopupContainer.h"
#include "game/popups/IGenericPopup.h"
#include "game/popups/PopupSettings.h"

namespace game {

// Shows every dialog in one shared frame, with a stack of pages inside it and a queue of popups
// shown one after another as each closes. Popup templates are "GenericPopups/<class name>".
class GenericPopupController : public engine::Component {
  ENGINE_COMPONENT("GenericPopupController")

 public:
  template <class T>
  T* Open() {
    return Typed<T>(OpenPage(PopupTemplate<T>()));
  }
  template <class T>
  T* Open(ThemeColorEnum color) {
    T* page = Open<T>();
    if (container) container->SetColor(color);
    return page;
  }
  template <class T>
  T* Open(const PopupSettings& settings) {
    T* page = Open<T>();
    if (container && settings.color) container->SetColor(*settings.color);
    if (container && !settings.title.empty()) container->SetTitle(settings.title);
    return page;
  }
  // Opens a popup template named in a scene or template ("GenericPopups/MoreGamesPopup"); the page,
  // or null when the template is missing.
  engine::Object* OpenTemplate(const std::string& name, ThemeColorEnum color);
  template <class T>
  T* OpenNextPage() {
    return Typed<T>(PushPage(PopupTemplate<T>()));
  }
  template <class T>
  void EnqueuePopup(ThemeColorEnum color) {
    if (auto prefab = PopupTemplate<T>()) queue.push_back({std::move(*prefab), color});
  }
  void OpenPreviousPage();
  void Close();

  // The game controller's popup controller; null before the game controller initialised.
  static GenericPopupController* Shared();
  // Close() on the shared controller, when there is one.
  static void CloseShared();

  bool CanBeClosed() const { return canBeClosed; }
  void SetCanBeClosed(bool value);

  bool isOpened = false;
  const std::vector<engine::Ref<engine::Object>>& pages() const { return pagesList; }
  int currentPage() const { return current; }
  size_t QueueLength() const { return queue.size(); }
  GenericPopupContainer* Container() const { return container.Get(); }

 protected:
  void Update() override;

 private:
  template <class T>
  static std::optional<engine::Prefab> PopupTemplate() {
    return engine::Templates::LoadPrefab(std::string("GenericPopups/") + T::kTypeName);
  }
  template <class T>
  static T* Typed(engine::Object* page) {
    return page ? page->GetComponent<T>() : nullptr;
  }
  static IGenericPopup* PopupOf(engine::Object* page);
  static std::string PageTitle(engine::Object* page);

  engine::Object* OpenPage(const std::optional<engine::Prefab>& prefab);
  engine::Object* PushPage(const std::optional<engine::Prefab>& prefab);
  void ShowBackButtonForPages();
  void ApplyDefaultButton(engine::Object* page);
  void ForgetVanishedFrame();

  std::vector<engine::Ref<engine::Object>> pagesList;
  engine::Ref<GenericPopupContainer> container;
  int current = 0;
  bool canBeClosed = true;
  std::deque<PopupQueueItem> queue;
};

}  // namespace game
