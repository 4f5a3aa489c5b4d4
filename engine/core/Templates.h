#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

// A template as loaded, not yet instantiated.
struct Prefab {
  std::string name;
  Json json;
};

// Handed to Component::Deserialize: reads typed fields and resolves fields that name other
// objects by their path inside the template being built (resolved after the whole tree exists).
class TemplateContext {
 public:
  using Resolver = std::function<Object*(std::string_view path)>;

  TemplateContext(std::string source, Resolver resolver);

  const std::string& source() const { return source_; }

  // fields[key] is a path ("" for the template's root); `assign` gets the object, or the
  // component of type T on it.
  void BindObject(const Json& fields, const char* key, std::function<void(Object*)> assign);
  template <class T>
  void Bind(const Json& fields, const char* key, Ref<T>& target) {
    if constexpr (std::is_same_v<T, Object>) {
      BindObject(fields, key, [&target](Object* object) { target = Ref<Object>(object); });
    } else {
      BindObject(fields, key, [&target, this, key](Object* object) {
        T* component = FindComponent<T>(object);
        if (!component) Warn(std::string("field '") + key + "' names an object without the expected component");
        target = Ref<T>(component);
      });
    }
  }
  template <class T>
  void BindList(const Json& fields, const char* key, std::vector<Ref<T>>& target) {
    if (!fields.contains(key) || !fields[key].is_array()) return;
    target.resize(fields[key].size());
    for (size_t i = 0; i < fields[key].size(); ++i) {
      Json single = Json::object();
      single["item"] = fields[key][i];
      Bind(single, "item", target[i]);
    }
  }

  void Warn(const std::string& message) const;
  void ResolveAll();

 private:
  template <class T>
  static T* FindComponent(Object* object);

  struct Pending {
    std::string path;
    std::function<void(Object*)> assign;
  };
  std::string source_;
  Resolver resolver_;
  std::vector<Pending> pending_;
};

// Field readers shared by every Deserialize.
namespace fields {
float Float(const Json& j, const char* key, float fallback);
int Int(const Json& j, const char* key, int fallback);
bool Bool(const Json& j, const char* key, bool fallback);
std::string String(const Json& j, const char* key, const std::string& fallback = "");
Vec2 Vector2(const Json& j, const char* key, Vec2 fallback);
Vec3 Vector3(const Json& j, const char* key, Vec3 fallback);
Vec2 ToVec2(const Json& value, Vec2 fallback);
Vec3 ToVec3(const Json& value, Vec3 fallback);
}  // namespace fields

// Templates ("prefabs") and scene files: JSON trees of objects. An object entry has "name",
// "tag", "active", "rect" {anchorMin, anchorMax, pivot, position, size, scale, rotation},
// "components" [{"type": ..., fields}], "children"; an entry with "template" instantiates that
// template there (its name, tag, active and rect may be overridden).
class Templates {
 public:
  using Source = std::function<std::optional<Json>(const std::string& name)>;

  static void SetSource(Source source);
  static std::optional<Json> Load(const std::string& name);
  static bool Exists(const std::string& name);
  static std::optional<Prefab> LoadPrefab(const std::string& name);
  static Object* Instantiate(const Prefab& prefab, Object* parent = nullptr);

  // Builds template `name` under `parent` (null: a root of the active scene); null when the
  // template is missing.
  static Object* Instantiate(const std::string& name, Object* parent = nullptr);
  // Builds an object entry under `parent`.
  static Object* InstantiateJson(const Json& entry, Object* parent, const std::string& source);
  // Fills `scene` from a scene file {"name": ..., "objects": [...]}.
  static bool BuildScene(const Json& sceneJson, Scene& scene, const std::string& source);
};

template <class T>
T* TemplateContext::FindComponent(Object* object) {
  return object ? object->template GetComponent<T>() : nullptr;
}

}  // namespace engine
