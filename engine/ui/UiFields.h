#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/gfx/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class TemplateContext;
}

namespace engine::ui::fields {

// The core readers (Float, Bool, Vector2, ...) answer to the same name inside the UI.
using namespace ::engine::fields;

// {"r","g","b","a"}, [r, g, b(, a)] with channels 0..1, or "#RRGGBB(AA)".
gfx::Color Color(const Json& json, const char* key, const gfx::Color& fallback);

// An enum written as its name; unknown names warn through the template context.
template <class E>
E Enum(const Json& json, const char* key, std::initializer_list<std::pair<const char*, E>> names, E fallback,
       TemplateContext& context);

void WarnUnknown(TemplateContext& context, const char* key, const std::string& value);

// "UpperLeft" … "LowerRight".
TextAnchor Anchor(const Json& json, const char* key, TextAnchor fallback, TemplateContext& context);

template <class E>
E Enum(const Json& json, const char* key, std::initializer_list<std::pair<const char*, E>> names, E fallback,
       TemplateContext& context) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return fallback;
  const std::string value = it->template get<std::string>();
  for (const auto& [name, e] : names)
    if (value == name) return e;
  WarnUnknown(context, key, value);
  return fallback;
}

}  // namespace engine::ui::fields
