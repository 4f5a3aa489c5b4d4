/*
 * Runs the game frame by frame and owns the objects of the active and persistent scenes. Step
 * shows the order the phases need: BeginFrame moves the clocks, Update calls component handlers,
 * tasks and late steps, and EndFrame carries out what those only requested. Destroy and the scene
 * loads just record requests in queues or in pendingLoad_, so handlers can call them while object
 * trees are being walked.
 */
#include "engine/core/World.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World* currentWorld = nullptr;

void CollectLive(Object& object, std::vector<Component*>& out) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  for (const auto& component : object.components()) {
    if (component->enabled()) out.push_back(component.get());
  }
  for (const auto& child : object.children()) CollectLive(*child, out);
}

void CollectWithTag(Object& object, const std::string& tag, std::vector<Object*>& out) {
  if (!object.activeSelf()) return;
  if (object.tag() == tag) out.push_back(&object);
  for (const auto& child : object.children()) CollectWithTag(*child, tag, out);
}
}  // namespace

World::World()
    : activeScene_(std::make_unique<Scene>("Empty", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  if (currentWorld) throw std::logic_error("only one World may exist at a time");
  currentWorld = this;
}

World::~World() {
  // Tasks go first and currentWorld last, so destroy handlers run by DestroyNow can still reach
  // World::Current().
  tasks_.Clear();
  for (Object* root : activeScene_->rootObjects()) root->DestroyNow();
  for (Object* root : persistentScene_->rootObjects()) root->DestroyNow();
  activeScene_.reset();
  persistentScene_.reset();
  currentWorld = nullptr;
}

World& World::Current() {
  if (!currentWorld) throw std::logic_error("no World exists");
  return *currentWorld;
}

bool World::Exists() { return currentWorld != nullptr; }

Object* World::CreateObject(std::string name, Object* parent) {
  Object* holder = parent ? parent : &activeScene_->holder();
  const bool wasLive = false;
  Object* created = holder->CreateChild(std::move(name));
  created->PropagateActivation(wasLive);
  return created;
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    // The due moment is absolute game time: a delay of 2 at time 10 falls due in the first
    // EndFrame where Time::time is at least 12, and does not run down at timeScale 0.
    timedDestroys_.push_back({Ref<Object>(object), Time::time + delaySeconds});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (component) componentDestroyQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  Object* root = object;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistentScene_.get()) return;
  // parent() is null at a root, while parent_ still leads to the scene's holder, which owns it.
  // Keeping the returned pointer holds the object alive between the two trees.
  auto owned = root->parent_->DetachChild(root);
  persistentScene_->holder().AdoptChild(std::move(owned));
}

std::vector<Object*> World::AllRoots() const {
  std::vector<Object*> roots = activeScene_->rootObjects();
  for (Object* root : persistentScene_->rootObjects()) roots.push_back(root);
  return roots;
}

Object* World::Find(std::string_view path, bool includeInactive) const {
  auto segments = ParseObjectPath(path);
  if (!segments || segments->empty()) return nullptr;
  const PathSegment& first = segments->front();
  // The index counts same-named siblings from 0. The decrement runs only on a name match, so index
  // 1 passes the first match and takes the second.
  int remaining = first.index;
  Object* node = nullptr;
  for (Object* root : AllRoots()) {
    if (root->name() == first.name && remaining-- == 0) {
      node = root;
      break;
    }
  }
  for (size_t i = 1; node && i < segments->size(); ++i) {
    const PathSegment& segment = (*segments)[i];
    Object* next = nullptr;
    int left = segment.index;
    for (const auto& child : node->children()) {
      if (child->name() == segment.name && left-- == 0) {
        next = child.get();
        break;
      }
    }
    node = next;
  }
  if (!node || node->IsDestroyPending()) return nullptr;
  if (!includeInactive && !node->activeInHierarchy()) return nullptr;
  return node;
}

Object* World::FindWithTag(const std::string& tag) const {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::FindObjectsWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  for (Object* root : AllRoots()) CollectWithTag(*root, tag, out);
  return out;
}

// One slot holds the request, so a newer one replaces an unfinished older one together with its
// callback.
void World::LoadScene(int buildIndex) { pendingLoad_ = PendingLoad{buildIndex, false, 0, {}}; }

void World::LoadSceneAsync(int buildIndex, std::function<void()> completed) {
  // With framesToWait at 1, the next EndFrame only counts down and the one after it loads.
  pendingLoad_ = PendingLoad{buildIndex, true, 1, std::move(completed)};
}

std::vector<Component*> World::LiveComponents() const {
  std::vector<Component*> out;
  for (Object* root : AllRoots()) CollectLive(*root, out);
  return out;
}

void World::BeginFrame(float realSeconds) { Time::Advance(realSeconds); }

void World::Update() {
  // Refs are taken because a handler may free a component listed here; each pass checks them
  // again. Components created during this Update wait for the next frame.
  std::vector<Ref<Component>> live;
  for (Component* component : LiveComponents()) live.emplace_back(component);
  // The Starts come before the first Update. A component disabled before its turn stays unstarted,
  // and the passes below skip it.
  for (const auto& ref : live) {
    Component* component = ref.Get();
    if (component && !component->started_ && component->isActiveAndEnabled()) {
      component->started_ = true;
      component->Start();
    }
  }
  for (const auto& ref : live) {
    Component* component = ref.Get();
    if (component && component->started_ && component->isActiveAndEnabled()) component->Update();
  }
  tasks_.StepFrame();
  for (const auto& ref : live) {
    Component* component = ref.Get();
    if (component && component->started_ && component->isActiveAndEnabled()) component->LateUpdate();
  }
  for (const auto& step : lateSteps_) step();
}

void World::EndFrame() {
  tasks_.StepEndOfFrame();
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (!it->object) {
      it = timedDestroys_.erase(it);
    } else if (Time::time >= it->at) {
      Destroy(it->object.Get());
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  ProcessDestroys();
  if (pendingLoad_) {
    if (pendingLoad_->framesToWait > 0) {
      --pendingLoad_->framesToWait;
    } else {
      // The slot is emptied before loading, so a load requested by the builder or the callback
      // survives for a later frame.
      PendingLoad load = std::move(*pendingLoad_);
      pendingLoad_.reset();
      PerformSceneLoad(load);
    }
  }
}

void World::ProcessDestroys() {
  // Destroy handlers may destroy more; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Moving the batch out lets handlers queue more without disturbing the loop over it.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& ref : components) {
      if (Component* component = ref.Get()) component->object()->RemoveComponentNow(component);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& ref : objects) {
      Object* object = ref.Get();
      // When parent and child are queued in that order, freeing the parent frees the child too,
      // and its Ref reads null here.
      if (!object) continue;
      object->DestroyNow();
      if (object->parent_) object->parent_->DetachChild(object);  // frees it
    }
  }
}

void World::PerformSceneLoad(const PendingLoad& load) {
  ScreenChanging();
  for (Object* root : activeScene_->rootObjects()) root->DestroyNow();
  activeScene_.reset();
  // The new scene is in place before the builder runs, so objects made through CreateObject land
  // in it. A failed build leaves this scene active, and completed still runs.
  activeScene_ = std::make_unique<Scene>("Scene" + std::to_string(load.buildIndex), load.buildIndex);
  if (!sceneBuilder_ || !sceneBuilder_(load.buildIndex, *activeScene_)) {
    log::Error("Scene " + std::to_string(load.buildIndex) + " could not be loaded");
  }
  if (load.completed) load.completed();
}

void World::Step(float realSeconds) {
  BeginFrame(realSeconds);
  Update();
  EndFrame();
}

void World::SendApplicationPause(bool paused) {
  for (Component* component : LiveComponents()) component->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
  for (Component* component : LiveComponents()) component->OnApplicationQuit();
}

}  // namespace engine
