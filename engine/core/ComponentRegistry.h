#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

// Creates components by their type name, for templates and scene files.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static void Register(const std::string& typeName, Factory factory);
  template <class T>
  static void Register() {
    Register(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Has(const std::string& typeName);
  static std::vector<std::string> TypeNames();
};

}  // namespace engine
