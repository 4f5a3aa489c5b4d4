/*
 * Turns JSON object entries into live object trees, for single templates and for whole scenes.
 * Each build goes through the same order: build the tree detached, attach it to its parent or
 * scene holder, resolve the object paths that components queued, then propagate activation. Paths
 * wait in a TemplateContext because the objects they name may not exist yet while components are
 * being read. Every template root gets its own context, so nested templates look up paths within
 * themselves. Loaded JSON is cached by name until the source is replaced.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

TemplateContext::TemplateContext(std::string source, Resolver resolver)
    : source_(std::move(source)), resolver_(std::move(resolver)) {}

// A missing or null field queues nothing and leaves the target as it was. A string is only stored
// here; the lookup happens in ResolveAll.
void TemplateContext::BindObject(const Json& fields, const char* key, std::function<void(Object*)> assign) {
  if (!fields.contains(key) || fields[key].is_null()) return;
  if (!fields[key].is_string()) {
    Warn(std::string("field '") + key + "' must be an object path");
    return;
  }
  pending_.push_back({fields[key].get<std::string>(), std::move(assign)});
}

void TemplateContext::Warn(const std::string& message) const { log::Warning(source_ + ": " + message); }

void TemplateContext::ResolveAll() {
  // Moved to a local list, so a setter that queues another binding does not change the list being
  // walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& entry : pending) {
    Object* object = resolver_(entry.path);
    if (!object) Warn("no object at path '" + entry.path + "'");
    // Called with null too, so a path that leads nowhere empties a bound Ref instead of leaving
    // its old value.
    entry.assign(object);
  }
}

namespace fields {
float Float(const Json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
int Int(const Json& j, const char* key, int fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  // A number no int can hold (1e300, 2^40) is as unusable as a string: the fallback.
  // Fractions within range still drop toward zero.
  return json::FitsInteger<int>(*it) ? json::SaturatedInteger<int>(*it) : fallback;
}
bool Bool(const Json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string String(const Json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
Vec2 ToVec2(const Json& value, Vec2 fallback) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}
// Two numbers are enough: [2, 3] with fallback (1, 1, 1) gives (2, 3, 1). If either x or y is not
// a number, both come from the fallback, while a numeric z is still used.
Vec3 ToVec3(const Json& value, Vec3 fallback) {
  if (!value.is_array() || value.size() < 2) return fallback;
  const Vec2 xy = ToVec2(value, {fallback.x, fallback.y});
  const float z = value.size() > 2 && value[2].is_number() ? value[2].get<float>() : fallback.z;
  return {xy.x, xy.y, z};
}
Vec2 Vector2(const Json& j, const char* key, Vec2 fallback) {
  auto it = j.find(key);
  return it != j.end() ? ToVec2(*it, fallback) : fallback;
}
Vec3 Vector3(const Json& j, const char* key, Vec3 fallback) {
  auto it = j.find(key);
  return it != j.end() ? ToVec3(*it, fallback) : fallback;
}
}  // namespace fields

namespace {

Templates::Source& CurrentSource() {
  static Templates::Source source;
  return source;
}

std::map<std::string, Json>& Cache() {
  static std::map<std::string, Json> cache;
  return cache;
}

void ApplyRect(const Json& rect, RectTransform& target) {
  if (!rect.is_object()) return;
  // Applied first, so explicit fields refine it: "stretch" with "size" [-20, 0] keeps the anchors
  // at the parent's corners and makes the rectangle 20 units narrower than the parent. Fields that
  // are absent keep the target's current values, which lets an entry override only part of a
  // nested template's rect.
  if (fields::Bool(rect, "stretch", false)) {
    target.SetAnchors({0, 0}, {1, 1});
    target.SetSizeDelta({0, 0});
  }
  target.SetAnchors(fields::Vector2(rect, "anchorMin", target.anchorMin()),
                    fields::Vector2(rect, "anchorMax", target.anchorMax()));
  target.SetPivot(fields::Vector2(rect, "pivot", target.pivot()));
  target.SetAnchoredPosition(fields::Vector2(rect, "position", target.anchoredPosition()));
  target.SetSizeDelta(fields::Vector2(rect, "size", target.sizeDelta()));
  target.SetLocalScale(fields::Vector3(rect, "scale", target.localScale()));
  target.SetRotation(fields::Float(rect, "rotation", target.rotation()));
}

}  // namespace

// Holds the contexts and root slots of one build, including those of all nested templates. It must
// live until ResolveAll has run, since the queued bindings sit in its contexts.
class TemplateTreeBuilder {
 public:
  explicit TemplateTreeBuilder(std::string source) : source_(std::move(source)) {}

  // Builds a detached tree; the contexts are resolved once it hangs in its final place.
  std::unique_ptr<Object> Build(const Json& entry, TemplateContext& context, int depth) {
    // Children and nested templates both raise the depth, so a template that contains itself ends
    // here instead of recursing without limit.
    if (depth > 32) {
      log::Error(source_ + ": templates nest too deeply");
      return nullptr;
    }
    if (!entry.is_object()) {
      log::Error(source_ + ": an object entry must be a JSON object");
      return nullptr;
    }
    std::unique_ptr<Object> object;
    if (entry.contains("template")) {
      const std::string name = fields::String(entry, "template");
      auto nested = Templates::Load(name);
      if (!nested) {
        log::Error(source_ + ": no template named '" + name + "'");
        return nullptr;
      }
      // The nested template is built completely, with its own context. The fields below then
      // override its root, and this entry's components and children are added to those it already
      // has, with paths resolved in the outer context.
      object = BuildTemplateRoot(*nested, "Prefabs/" + name, depth + 1);
      if (!object) return nullptr;
    } else {
      object = std::make_unique<Object>(fields::String(entry, "name", "Object"));
    }
    if (entry.contains("name")) object->SetName(fields::String(entry, "name"));
    if (entry.contains("tag")) object->SetTag(fields::String(entry, "tag"));
    // Sets the flag directly; activation is propagated later, by Wake.
    if (entry.contains("active")) object->activeSelf_ = fields::Bool(entry, "active", true);
    if (entry.contains("rect")) ApplyRect(entry["rect"], object->rect());

    if (auto it = entry.find("components"); it != entry.end() && it->is_array()) {
      for (const Json& fieldsJson : *it) {
        const std::string type = fields::String(fieldsJson, "type");
        auto component = ComponentRegistry::Create(type);
        if (!component) {
          log::Error(source_ + ": unknown component type '" + type + "' on " + object->name());
          // Only this component is skipped; the object and its other components are still built.
          continue;
        }
        // A component can start switched off, for code to switch on when it is needed.
        if (fieldsJson.contains("enabled")) component->SetEnabled(fields::Bool(fieldsJson, "enabled", true));
        Component* raw = object->AddComponent(std::move(component));
        raw->Deserialize(fieldsJson, context);
      }
    }
    if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
      for (const Json& childEntry : *it) {
        // A child that fails to build is left out, and its siblings stay.
        if (auto child = Build(childEntry, context, depth + 1)) object->AdoptChild(std::move(child));
      }
    }
    return object;
  }

  // A template's own paths resolve from its own root.
  std::unique_ptr<Object> BuildTemplateRoot(const Json& entry, const std::string& source, int depth) {
    // The slot is allocated separately because the resolver keeps its address while nested
    // templates make roots_ grow. It holds null until Build returns, so paths can be resolved only
    // after that.
    roots_.push_back(std::make_unique<Object*>(nullptr));
    Object** slot = roots_.back().get();
    contexts_.push_back(std::make_unique<TemplateContext>(source, [slot](std::string_view path) -> Object* {
      if (!*slot) return nullptr;
      if (path.empty() || path == ".") return *slot;
      return (*slot)->Find(path);
    }));
    auto root = Build(entry, *contexts_.back(), depth);
    *slot = root.get();
    return root;
  }

  // Contexts are stored outer before inner, hence the reverse walk. Setters made by Bind refer to
  // fields inside the components, so the tree must still be alive here.
  void ResolveAll() {
    // Inner templates first, so an outer component sees a finished inner one.
    for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it) (*it)->ResolveAll();
  }

  // Without a parent the object goes under the active scene's holder and so becomes a root.
  static Object* Attach(std::unique_ptr<Object> object, Object* parent) {
    Object* holder = parent ? parent : &World::Current().activeScene().holder();
    Object* raw = object.get();
    holder->AdoptChild(std::move(object));
    return raw;
  }
  static void AdoptRoot(Scene& scene, std::unique_ptr<Object> root) { scene.holder().AdoptChild(std::move(root)); }
  // Must follow ResolveAll, so that whatever activation triggers finds the references already
  // bound.
  static void Wake(Object* root) { root->PropagateActivation(false); }

 private:
  std::string source_;
  std::vector<std::unique_ptr<TemplateContext>> contexts_;
  std::vector<std::unique_ptr<Object*>> roots_;
};


void Templates::SetSource(Source source) {
  CurrentSource() = std::move(source);
  // The cached JSON came from the previous source.
  Cache().clear();
}

std::optional<Json> Templates::Load(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!CurrentSource()) return std::nullopt;
  auto json = CurrentSource()(name);
  // Misses are not cached, so the source is asked again the next time.
  if (json) Cache()[name] = *json;
  return json;
}

bool Templates::Exists(const std::string& name) { return Load(name).has_value(); }

Object* Templates::Instantiate(const std::string& name, Object* parent) {
  auto json = Load(name);
  if (!json) {
    log::Error("Template not found: " + name);
    return nullptr;
  }
  TemplateTreeBuilder builder("Prefabs/" + name);
  auto root = builder.BuildTemplateRoot(*json, "Prefabs/" + name, 0);
  if (!root) return nullptr;
  Object* raw = TemplateTreeBuilder::Attach(std::move(root), parent);
  builder.ResolveAll();
  TemplateTreeBuilder::Wake(raw);
  return raw;
}

std::optional<Prefab> Templates::LoadPrefab(const std::string& name) {
  auto json = Load(name);
  if (!json) return std::nullopt;
  return Prefab{name, std::move(*json)};
}

// Uses the JSON held by the prefab, even after SetSource; templates nested in it still go through
// Load.
Object* Templates::Instantiate(const Prefab& prefab, Object* parent) {
  return InstantiateJson(prefab.json, parent, "Prefabs/" + prefab.name);
}

Object* Templates::InstantiateJson(const Json& entry, Object* parent, const std::string& source) {
  TemplateTreeBuilder builder(source);
  auto root = builder.BuildTemplateRoot(entry, source, 0);
  if (!root) return nullptr;
  Object* raw = TemplateTreeBuilder::Attach(std::move(root), parent);
  builder.ResolveAll();
  TemplateTreeBuilder::Wake(raw);
  return raw;
}

// Returns false only when the "objects" array is missing; entries that fail to build are skipped.
bool Templates::BuildScene(const Json& sceneJson, Scene& scene, const std::string& source) {
  if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
    log::Error(source + ": a scene needs an \"objects\" array");
    return false;
  }
  scene.SetName(fields::String(sceneJson, "name", scene.name()));
  TemplateTreeBuilder builder(source);
  // Scene paths start at a root object's name.
  auto sceneContext = std::make_unique<TemplateContext>(source, [&scene](std::string_view path) -> Object* {
    return scene.holder().Find(path);
  });
  std::vector<Object*> roots;
  for (const Json& entry : sceneJson["objects"]) {
    if (auto root = builder.Build(entry, *sceneContext, 0)) {
      roots.push_back(root.get());
      TemplateTreeBuilder::AdoptRoot(scene, std::move(root));
    }
  }
  // The roots already hang in the scene, as scene paths are searched from its holder. Template
  // contexts go first, then the scene's own, and no root is woken before all are resolved, so
  // roots may refer to each other in any order.
  builder.ResolveAll();
  sceneContext->ResolveAll();
  for (Object* root : roots) TemplateTreeBuilder::Wake(root);
  return true;
}

}  // namespace engine
