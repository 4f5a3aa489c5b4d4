#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Task.h"
#include "game/content/IResource.h"
#include "game/core/CoroutineWithData.h"
#include "game/resources/Descriptors.h"
#include "game/resources/PreloadedPictures.h"

namespace game {

// The loader every asset of the game is requested through: the built-in one or the web content store.
class ResourcesManager {
 public:
  virtual ~ResourcesManager() = default;

  // Fills `resource.payload` before returning.
  virtual void LoadSync(ResourceBase& resource) = 0;
  // A task that fills `resource.payload` over frames; its last value is the descriptor, or nothing
  // when the loader itself failed (a missing asset is an empty payload entry, not a failure).
  virtual engine::Task LoadAsync(std::shared_ptr<ResourceBase> resource) = 0;
  // Whether every asset of `resource` is there to be loaded at once, without a download. Quiet about
  // absent assets, so a caller can ask before loading something that is often missing (icons).
  virtual bool IsAvailable(const ResourceBase& resource) = 0;
  // Whether an asset that is not available now may still arrive by download. The built-in tree
  // already holds everything it ever will.
  virtual bool CanDownload() const { return false; }

  template <class T>
  std::shared_ptr<T> Get() {
    auto resource = std::make_shared<T>();
    LoadSync(*resource);
    Remember(*preloaded_, *resource);
    return resource;
  }
  template <class T>
  std::shared_ptr<T> Get(const IResource& resObj) {
    auto resource = std::make_shared<T>();
    resource->SetResourceObject(resObj);
    LoadSync(*resource);
    Remember(*preloaded_, *resource);
    return resource;
  }

  template <class T>
  std::shared_ptr<CoroutineWithData<std::shared_ptr<T>>> GetAsync(bool trySync = true) {
    if (trySync) {
      auto loaded = Get<T>();
      if (loaded->PayloadCount() > 0) return CoroutineWithData<std::shared_ptr<T>>::Create(DummyCoroutine(loaded));
    }
    auto fresh = std::make_shared<T>();
    return CoroutineWithData<std::shared_ptr<T>>::Create(Typed(fresh, LoadAsync(fresh), preloaded_));
  }
  template <class T>
  std::shared_ptr<CoroutineWithData<std::shared_ptr<T>>> GetAsync(const IResource& resObj, bool trySync = true) {
    if (trySync) {
      auto loaded = Get<T>(resObj);
      if (loaded->PayloadCount() > 0) return CoroutineWithData<std::shared_ptr<T>>::Create(DummyCoroutine(loaded));
    }
    auto fresh = std::make_shared<T>();
    fresh->SetResourceObject(resObj);
    return CoroutineWithData<std::shared_ptr<T>>::Create(Typed(fresh, LoadAsync(fresh), preloaded_));
  }

  template <class T>
  static engine::Task DummyCoroutine(std::shared_ptr<T> res) {
    co_yield res;
  }

 private:
  // Level pictures are cached only while shown; the ones loaded ahead of need are kept here.
  template <class T>
  static void Remember(PreloadedPictures& preloaded, const T& resource) {
    if constexpr (std::is_base_of_v<LevelImagesResource, T>) preloaded.Keep(resource);
  }

  // Passes the loader's waits through and ends with the typed descriptor, or nothing on failure.
  // Holds the kept pictures itself: a load may outlive its loader across a reload.
  template <class T>
  static engine::Task Typed(std::shared_ptr<T> resource, engine::Task inner, std::shared_ptr<PreloadedPictures> preloaded) {
    while (inner.MoveNext()) co_yield inner.Current();
    const auto* last = std::any_cast<std::shared_ptr<ResourceBase>>(&inner.Current());
    if (last && *last) {
      Remember(*preloaded, *resource);
      co_yield resource;
    } else {
      co_yield nullptr;
    }
  }

  std::shared_ptr<PreloadedPictures> preloaded_ = std::make_shared<PreloadedPictures>();
};

}  // namespace game
