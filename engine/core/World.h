#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class Component;

// The running game: the active scene, the objects kept across scene changes, the task
// scheduler, and the frame phases. One world exists at a time.
class World {
 public:
  // Builds the objects of scene `buildIndex` into `scene`; false when the scene cannot be read.
  using SceneBuilder = std::function<bool(int buildIndex, Scene& scene)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  TaskScheduler& tasks() { return tasks_; }
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }

  // A new empty object under `parent`, or a root of the active scene.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Destruction happens at the end of the frame (after `delaySeconds` of game time).
  void Destroy(Object* object, float delaySeconds = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(Object* object);

  // "Root/Child/..." starting at a root of the active or the persistent scene; active objects only
  // unless `includeInactive`.
  Object* Find(std::string_view path, bool includeInactive = false) const;
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Object* root : AllRoots())
      if (auto* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
  std::vector<Object*> AllRoots() const;

  // Scenes by build index.
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Replaces the active scene at the end of this frame.
  void LoadScene(int buildIndex);
  // Replaces the active scene on a later frame, then calls `completed`.
  void LoadSceneAsync(int buildIndex, std::function<void()> completed = {});
  bool IsSceneLoadPending() const { return pendingLoad_.has_value(); }

  // Hears that the screen is about to change: just before each scene replacement, and when code
  // calls ScreenChanging before swapping what it shows. One listener; the drawing side sets it.
  void SetScreenChangeListener(std::function<void()> listener) { screenChangeListener_ = std::move(listener); }
  bool HasScreenChangeListener() const { return static_cast<bool>(screenChangeListener_); }
  void ScreenChanging() {
    if (screenChangeListener_) screenChangeListener_();
  }

  // Frame phases: BeginFrame(dt) advances the clocks; Update runs Start/Update, the tasks and
  // LateUpdate; EndFrame runs end-of-frame tasks, destroys and scene changes.
  void BeginFrame(float realSeconds);
  void Update();
  void EndFrame();
  // Runs one whole frame without drawing (tests).
  void Step(float realSeconds = 1.0f / 60.0f);

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Registered callbacks run after LateUpdate (layout, for instance).
  void AddLateStep(std::function<void()> step) { lateSteps_.push_back(std::move(step)); }

 private:
  struct PendingLoad {
    int buildIndex;
    bool async;
    int framesToWait;
    std::function<void()> completed;
  };
  struct TimedDestroy {
    Ref<Object> object;
    double at;
  };

  std::vector<Component*> LiveComponents() const;
  void ProcessDestroys();
  void PerformSceneLoad(const PendingLoad& load);

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  TaskScheduler tasks_;
  SceneBuilder sceneBuilder_;
  std::optional<PendingLoad> pendingLoad_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<std::function<void()>> lateSteps_;
  std::function<void()> screenChangeListener_;
};

}  // namespace engine
